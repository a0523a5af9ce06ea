/*
 * Keeps a file's size and last write as text in a list item, and makes the text by which dates are
 * sorted.
 */
#include "app/files/list_item_record.h"

#include <cstdio>
#include <ctime>

#include "app/catalogue/payload_text.h"
#include "platform/file_time.h"

namespace tandrel {

std::string itemRecord(uint64_t size, uint64_t lastWrite) {
    return plainNumber(int64_t(size)) + "*" + plainNumber(fileTimeLow(lastWrite)) + "*" +
           plainNumber(fileTimeHigh(lastWrite));
}

bool readItemRecord(std::string_view text, ItemRecord& record) {
    record = {};
    const size_t first = text.find('*');
    if (first == std::string_view::npos) return false;
    const size_t second = text.find('*', first + 1);
    if (second == std::string_view::npos) return false;
    const int64_t size = numericValue(text.substr(0, first));
    // A negative size counts as 0, since the cast would turn it into a huge unsigned number.
    record.size = size < 0 ? 0 : uint64_t(size);
    // The high half is passed first although it is the record's last field.
    record.lastWrite = fileTimeFromHalves(numericValue(text.substr(second + 1)),
                                          numericValue(text.substr(first + 1, second - first - 1)));
    return true;
}

std::string dateSortKey(uint64_t lastWrite) {
    // The local file time read as if it were universal gives the local fields.
    const time_t seconds = timespecFromFileTime(localFileTime(lastWrite)).tv_sec;
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    char key[32];
    // tm_year counts from 1900 and tm_mon from 0. Zero padding keeps the fields aligned for text
    // comparison: 7 March 2024, 09:05:00 gives 20240307090500.
    std::snprintf(key, sizeof key, "%04d%02d%02d%02d%02d%02d", fields.tm_year + 1900,
                  fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    return key;
}

}  // namespace tandrel
