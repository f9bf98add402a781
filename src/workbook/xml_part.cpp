// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xml_part.h"

#include <string>

namespace bintool {
namespace {

// Writes an XML document through libxml2's text writer into a memory buffer. The constructor opens
// the document, start, attribute, text and end append to it in call order, and finish closes it
// and exposes the buffer. Their results pass through check, so one failure leaves ok_ false for
// good.
const xmlChar* xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

}  // namespace

XmlPart::XmlPart() : buffer_(xmlBufferCreate()) {
    // Without a buffer there is no writer, and ok_ stays false.
    if (buffer_) {
        writer_.reset(xmlNewTextWriterMemory(buffer_.get(), 0));
    }
    ok_ = writer_ != nullptr &&
          xmlTextWriterStartDocument(writer_.get(), nullptr, "UTF-8", nullptr) >= 0;
}

void XmlPart::start(const char* name) {
    check(xmlTextWriterStartElement(writer_.get(), xml(name)));
}

void XmlPart::end() {
    check(xmlTextWriterEndElement(writer_.get()));
}

void XmlPart::attribute(const char* name, const char* value) {
    check(xmlTextWriterWriteAttribute(writer_.get(), xml(name), xml(value)));
}

void XmlPart::text(std::string_view value) {
    // libxml2 wants a terminated string, which a string_view need not be.
    const std::string copy(value);
    check(xmlTextWriterWriteString(writer_.get(), xml(copy.c_str())));
}

void XmlPart::emptyElement(const char* name) {
    start(name);
    end();
}

bool XmlPart::finish(std::string_view& bytes) {
    check(xmlTextWriterEndDocument(writer_.get()));
    check(xmlTextWriterFlush(writer_.get()));
    if (ok_) {
        bytes = std::string_view(reinterpret_cast<const char*>(xmlBufferContent(buffer_.get())),
                                 static_cast<std::size_t>(xmlBufferLength(buffer_.get())));
    }
    return ok_;
}

void XmlPart::check(int result) {
    if (ok_ && result < 0) {
        ok_ = false;
    }
}

}  // namespace bintool
