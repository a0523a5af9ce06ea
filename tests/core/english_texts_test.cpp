// The English text file is the one every other language file is made from:
// it must hold every text the program asks for and parse without surprises.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QStringDecoder>

namespace tandrel {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TANDREL_SOURCE_DIR;

// Binary mode keeps each CR LF as it stands, which parseStrictly depends on. A file that cannot be
// opened yields an empty string, not an error.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string lowerCase(std::string text) {
    // The cast matters because tolower is undefined for a negative char, which a UTF-8 byte above
    // 127 can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

struct TextKey {
    std::string section;
    std::string key;
    std::string where;
    bool operator<(const TextKey& o) const {
        return std::tie(section, key, where) < std::tie(o.section, o.key, o.where);
    }
};

// The value of a C++ string literal that makes up the whole of `arg`, or
// false when the argument is anything else.
bool literalValue(const std::string& arg, std::string& value) {
    // callArguments keeps the blanks and line breaks around an argument, so they go first; a call
    // broken over two lines still gives its literal.
    const std::string t = trimmed(arg);
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return false;
    value.clear();
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i] == '"') return false;  // two literals, or more than one
        // The backslash is dropped and the next character taken as it stands, so an escaped quote
        // becomes a plain one. The bound stops the skip from landing on the closing quote.
        if (t[i] == '\\' && i + 2 < t.size()) ++i;
        value += t[i];
    }
    return true;
}

// The arguments of the call whose "(" is at `open`, split at top-level commas.
std::vector<std::string> callArguments(const std::string& text, size_t open) {
    // Starting with one empty argument makes args.back() valid from the first character on. Depth
    // 1 is directly inside the call; owner(a, b) raises it to 2, so its comma stays within the
    // argument.
    std::vector<std::string> args(1);
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        // Quoted text is copied whole, so a comma or parenthesis in it neither splits an argument
        // nor changes the depth: "cmd(3)" stays in one piece.
        if (c == '"' || c == '\'') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != c; ++i) {
                if (text[i] == '\\') ++i;
            }
            if (depth > 0) args.back() += text.substr(start, i - start + 1);
            continue;
        }
        if (c == '(') {
            if (depth++ == 0) continue;
        } else if (c == ')') {
            if (--depth == 0) return args;
        } else if (c == ',' && depth == 1) {
            args.emplace_back();
            continue;
        }
        args.back() += c;
    }
    // The text ended before the call was closed. No arguments come back, so the caller's test for
    // three fails.
    return {};
}

// Every GetText(<state>, "Section", "Key") of `text`.
std::vector<TextKey> literalTextCalls(const std::string& text, const std::string& where) {
    std::vector<TextKey> calls;
    const std::string name = "GetText";
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        // Rejects a longer name that merely ends in GetText, such as MyGetText.
        if (at > 0 &&
            (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) {
            continue;
        }
        size_t open = at + name.size();
        while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
        if (open >= text.size() || text[open] != '(') continue;
        const auto args = callArguments(text, open);
        TextKey call;
        // literalValue fills its result as it goes, even when it then fails, so the call is kept
        // only after both literals have been read to their ends.
        if (args.size() == 3 && literalValue(args[1], call.section) &&
            literalValue(args[2], call.key)) {
            call.where = where;
            calls.push_back(call);
        }
    }
    return calls;
}

// CMake puts this cache file at the top of a build tree, so such a folder is recognised whatever
// its name.
bool isBuildFolder(const fs::path& dir) {
    return fs::exists(dir / "CMakeCache.txt");
}

std::vector<TextKey> textCallsOfTheSourceTree() {
    std::vector<TextKey> calls;
    for (auto it = fs::recursive_directory_iterator(kSource);
         it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        if (it->is_directory()) {
            const std::string name = path.filename().string();
            // The tests are left out because they ask for texts that are absent on purpose, such
            // as those of section "Nothing", which would be reported as missing.
            if (name.starts_with(".") || isBuildFolder(path) || path == kSource / "tests") {
                // Keeps the iterator from entering this folder on its next step; the continue
                // below passes over the entry itself but not its contents.
                it.disable_recursion_pending();
            }
            continue;
        }
        const std::string ext = path.extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const auto found = literalTextCalls(readAll(path), fs::relative(path, kSource).string());
        calls.insert(calls.end(), found.begin(), found.end());
    }
    return calls;
}

// The English file as strictly as a person editing it would want: sections
// and keys by lower-case name; every fault of form is collected.
struct TextFile {
    std::map<std::string, std::set<std::string>> keys;
    std::vector<std::string> faults;
};

TextFile parseStrictly(const std::string& bytes) {
    TextFile file;
    // The decoder works lazily: hasError tells something only after the result has been turned
    // into a QString, so the discarded conversion below is needed.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(QByteArray::fromStdString(bytes)));
    if (utf8.hasError()) file.faults.emplace_back("not valid UTF-8");
    std::string section;
    size_t lineNumber = 0;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find('\n', start);
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber);
        // A last line without LF is reported and not parsed. When the file ends in a line end,
        // start equals the size and the loop stops before this.
        if (end == std::string::npos) {
            file.faults.push_back(where + ": no line end at the end of the file");
            break;
        }
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // The fault is noted but the line is still parsed, so one pass also finds what else is
        // wrong with it.
        if (line.empty() || line.back() != '\r') {
            file.faults.push_back(where + ": line end is not CR LF");
        } else {
            line.pop_back();
        }
        if (line.find('\r') != std::string::npos) file.faults.push_back(where + ": lone CR");
        const std::string t = trimmed(line);
        if (t.empty() || t.front() == ';') continue;
        if (t.front() == '[') {
            if (t.back() != ']') file.faults.push_back(where + ": unclosed section name");
            section = lowerCase(trimmed(t.substr(1, t.size() - 2)));
            // A repeated section is reported, and its keys go into the set it already has, so a
            // key present in both parts is reported as well.
            if (!file.keys.emplace(section, std::set<std::string>{}).second) {
                file.faults.push_back(where + ": section [" + section + "] appears twice");
            }
            continue;
        }
        const auto eq = t.find('=');
        if (eq == std::string::npos || eq == 0) {
            file.faults.push_back(where + ": neither section, key=value nor comment");
            continue;
        }
        if (section.empty()) {
            file.faults.push_back(where + ": key before the first section");
            continue;
        }
        const std::string key = lowerCase(trimmed(t.substr(0, eq)));
        // Texts are read through a buffer of 2000 characters.
        if (trimmed(t.substr(eq + 1)).size() > 1999) {
            file.faults.push_back(where + ": text longer than 1999 bytes");
        }
        if (!file.keys[section].insert(key).second) {
            file.faults.push_back(where + ": key \"" + key + "\" twice in [" + section + "]");
        }
    }
    return file;
}

TextFile englishFile() {
    return parseStrictly(readAll(kSource / "lang" / "TextENU.Ini"));
}

TEST(EnglishTextsTest, TheScannerFindsLiteralCallsOnly) {
    const std::string source = R"src(
        title = GetText(state, "Text", "Not Linked");
        cmd[3]->setText(GetText(*m_state,
                                "Transfer", "cmd(3)"));
        x = GetText(owner(a, b), "Tips-Main", "say \"hi\", then");
        y = GetText(state, "Text", key);  // not a literal: left alone
        z = MyGetText(state, "Nope", "Nope");
        w = ErrorText(state, 5) + GetText(state, "Errors", "Else");
    )src";
    const auto calls = literalTextCalls(source, "x.cpp");
    // The call with a variable key, MyGetText and ErrorText yield no entry, which leaves four, in
    // source order.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].section + "|" + calls[0].key, "Text|Not Linked");
    EXPECT_EQ(calls[1].section + "|" + calls[1].key, "Transfer|cmd(3)");
    EXPECT_EQ(calls[2].section + "|" + calls[2].key, "Tips-Main|say \"hi\", then");
    EXPECT_EQ(calls[3].section + "|" + calls[3].key, "Errors|Else");
}

TEST(EnglishTextsTest, TheStrictReaderCatchesFaultsOfForm) {
    // An empty value and the same key in two different sections are not faults. Section A and key
    // K2 come back in lower case.
    const TextFile good = parseStrictly("; c\r\n[A]\r\nk=v\r\nK2=\r\n\r\n[B]\r\nk=w\r\n");
    EXPECT_TRUE(good.faults.empty());
    EXPECT_EQ(good.keys.at("a"), (std::set<std::string>{"k", "k2"}));
    const TextFile bad =
        parseStrictly("k=0\r\n[A]\r\nk=1\r\nK=2\r\nnonsense\r\n[a]\r\nx=3\nlast=\xff\r\nlong=" +
                      std::string(2000, 'a') + "\r\ntail");
    // The eight are: the invalid byte 0xFF, k=0 before a section, K=2 repeating k, nonsense
    // without "=", [a] repeating [A], x=3 without CR, a text of 2000 bytes, and tail without a
    // line end.
    EXPECT_EQ(bad.faults.size(), 8u) << ::testing::PrintToString(bad.faults);
}

TEST(EnglishTextsTest, TheFileParsesCleanly) {
    // A file that cannot be read comes back empty, and empty text has no faults, so without this
    // check a missing file would pass.
    ASSERT_TRUE(fs::is_regular_file(kSource / "lang" / "TextENU.Ini"));
    const TextFile file = englishFile();
    EXPECT_TRUE(file.faults.empty()) << ::testing::PrintToString(file.faults);
}

TEST(EnglishTextsTest, HoldsEveryTextTheProgramAsksFor) {
    const TextFile file = englishFile();
    std::vector<std::string> missing;
    for (const TextKey& call : textCallsOfTheSourceTree()) {
        const auto section = file.keys.find(lowerCase(call.section));
        if (section == file.keys.end() || !section->second.count(lowerCase(call.key))) {
            missing.push_back(call.where + ": [" + call.section + "] " + call.key);
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(EnglishTextsTest, HoldsEveryErrorText) {
    const TextFile file = englishFile();
    // Ends the test when the section is absent, since at() below would throw.
    ASSERT_TRUE(file.keys.count("errors"));
    for (const char* key : {"2", "5", "11", "15", "19", "21", "29", "30", "31", "34", "108", "112",
                            "183", "1117", "else"}) {
        EXPECT_TRUE(file.keys.at("errors").count(key)) << "Errors key " << key;
    }
}

}  // namespace
}  // namespace tandrel
