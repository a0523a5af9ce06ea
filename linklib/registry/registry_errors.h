#pragma once
// The texts the registry writer shows for the system's error numbers.

#include <string>

namespace tandrel::registry {

namespace RegError {
constexpr int FileNotFound = 2;
constexpr int AccessDenied = 5;
constexpr int InvalidParameter = 87;
constexpr int Corrupt = 1009;
constexpr int CantRead = 1012;
constexpr int CantWrite = 1013;
}  // namespace RegError

std::string registryErrorText(int error);

}  // namespace tandrel::registry
