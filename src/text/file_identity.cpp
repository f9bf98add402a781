#include "text/file_identity.h"

#include <sys/stat.h>

#include <filesystem>

#include "text/system_calls.h"

namespace bintool {

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    const bool aExists = sys::stat(a.c_str(), &sa) == 0;
    const bool bExists = sys::stat(b.c_str(), &sb) == 0;
    if (aExists && bExists) {
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    if (aExists != bExists) {
        return false;
    }
    std::error_code ea, eb;
    const auto pa = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
    const auto pb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    return !ea && !eb && pa == pb;
}

}  // namespace bintool
