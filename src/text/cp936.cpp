#include "text/cp936.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace bintool {
namespace {

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

Converter openConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return Converter{};
    }
    return Converter{cd};
}

// Length of the UTF-8 sequence that starts with `lead`, 1 for a stray byte.
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool isCp936LeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Converts `in` and replaces each input sequence iconv refuses by `replacement`; `skip` tells
// how many input bytes such a sequence takes.
template <typename SkipFn>
std::string convert(iconv_t cd, std::string_view in, std::string_view replacement, SkipFn skip,
                    bool* lossy) {
    std::string out;
    out.reserve(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char chunk[256];
    while (srcLeft > 0) {
        char* dst = chunk;
        std::size_t dstLeft = sizeof chunk;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(chunk, static_cast<std::size_t>(dst - chunk));
        if (rc != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            continue;
        }
        // EILSEQ or EINVAL: one unconvertible or truncated sequence.
        const std::size_t n = std::min(srcLeft, skip(static_cast<unsigned char>(*src), srcLeft));
        src += n;
        srcLeft -= n;
        out.append(replacement);
        if (lossy != nullptr) {
            *lossy = true;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace

std::string cp936ToUtf8(std::string_view cp936) {
    Converter cd = openConverter("UTF-8", "CP936");
    if (!cd) {
        return std::string(cp936);
    }
    return convert(
        cd.get(), cp936, "\xEF\xBF\xBD",
        [](unsigned char lead, std::size_t left) {
            return isCp936LeadByte(lead) && left >= 2 ? std::size_t{2} : std::size_t{1};
        },
        nullptr);
}

std::string utf8ToCp936(std::string_view utf8, bool* lossy) {
    if (lossy != nullptr) {
        *lossy = false;
    }
    Converter cd = openConverter("CP936", "UTF-8");
    if (!cd) {
        return std::string(utf8);
    }
    return convert(
        cd.get(), utf8, "?", [](unsigned char lead, std::size_t) { return utf8SequenceLength(lead); },
        lossy);
}

std::string_view cutCp936(std::string_view cp936, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < cp936.size()) {
        const std::size_t width =
            isCp936LeadByte(static_cast<unsigned char>(cp936[end])) && end + 1 < cp936.size() ? 2 : 1;
        if (end + width > maxBytes) {
            break;
        }
        end += width;
    }
    return cp936.substr(0, end);
}

}  // namespace bintool
