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

// Opening a converter costs more than converting a cell; keep one per direction and thread,
// reset to its initial state for every text.
iconv_t converter(const char* to, const char* from, Converter& slot) {
    if (!slot) {
        slot = openConverter(to, from);
    }
    if (slot) {
        iconv(slot.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return slot.get();
}

// Bytes of the (possibly broken) UTF-8 sequence at p: its lead byte and the continuation
// bytes that follow it, at most as many as the lead byte announces.
std::size_t utf8SequenceLength(const unsigned char* p, std::size_t left) {
    const unsigned char lead = p[0];
    const std::size_t announced = lead >= 0xF8   ? 1
                                  : lead >= 0xF0 ? 4
                                  : lead >= 0xE0 ? 3
                                  : lead >= 0xC0 ? 2
                                                 : 1;
    std::size_t n = 1;
    while (n < announced && n < left && (p[n] & 0xC0) == 0x80) {
        ++n;
    }
    return n;
}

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
        const std::size_t n =
            std::min(srcLeft, skip(reinterpret_cast<const unsigned char*>(src), srcLeft));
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
    thread_local Converter slot;
    iconv_t cd = converter("UTF-8", "CP936", slot);
    if (cd == nullptr) {
        return std::string(cp936);
    }
    return convert(
        cd, cp936, "\xEF\xBF\xBD",
        [](const unsigned char* p, std::size_t left) {
            return isCp936LeadByte(p[0]) && left >= 2 ? std::size_t{2} : std::size_t{1};
        },
        nullptr);
}

std::string utf8ToCp936(std::string_view utf8, bool* lossy) {
    if (lossy != nullptr) {
        *lossy = false;
    }
    thread_local Converter slot;
    iconv_t cd = converter("CP936", "UTF-8", slot);
    if (cd == nullptr) {
        return std::string(utf8);
    }
    return convert(cd, utf8, "?", utf8SequenceLength, lossy);
}

std::string_view cutCp936(std::string_view cp936, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < cp936.size()) {
        const std::size_t width =
            isCp936LeadByte(static_cast<unsigned char>(cp936[end])) && end + 1 < cp936.size() ? 2
                                                                                              : 1;
        if (end + width > maxBytes) {
            break;
        }
        end += width;
    }
    return cp936.substr(0, end);
}

}  // namespace bintool
