// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One XML document built in memory with libxml2's text writer, for the workbook writers.

#include <libxml/xmlwriter.h>

#include <memory>
#include <string_view>

namespace bintool {

// libxml2 reports failures by return value; the first one sticks and the part is refused as
// a whole.
class XmlPart {
public:
    XmlPart();

    void start(const char* name);
    void end();
    void attribute(const char* name, const char* value);
    void text(std::string_view value);  // escaped as element content
    void emptyElement(const char* name);

    // The finished part, valid while this object lives, or false when any step failed.
    bool finish(std::string_view& bytes);

private:
    struct BufferFree {
        void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
    };
    struct WriterFree {
        void operator()(xmlTextWriter* writer) const { xmlFreeTextWriter(writer); }
    };

    void check(int result);

    std::unique_ptr<xmlBuffer, BufferFree> buffer_;
    std::unique_ptr<xmlTextWriter, WriterFree> writer_;
    bool ok_ = false;
};

}  // namespace bintool
