#pragma once
// Why a file transfer of an instance in this process failed, in a line.

#include <string>

namespace tandrel {
struct CopyResult;
}

namespace tandrel::bench {

std::string failureText(const CopyResult& result);

}  // namespace tandrel::bench
