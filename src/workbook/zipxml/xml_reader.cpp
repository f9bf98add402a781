// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/xml_reader.h"

#include <climits>

#include "text/display_path.h"

namespace bintool {
namespace {

// Wraps libxml2's streaming reader over a memory buffer or a pull function. A constructor that
// fails sets error_ and may leave no reader, so read() checks failed() first, and the node
// accessors are meant for use after a read() that returned true. libxml2 calls back through onRead
// and onError with the object as context; they leave their reasons in pullError_ and
// parserMessage_, which read() turns into error_. Once that is set, read() returns false for good.
const char* chars(std::string_view text) {
    return text.empty() ? "" : text.data();
}

std::string_view view(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// A static local is initialized once, even when several threads construct their first reader
// together.
void initParserOnce() {
    static const bool done = [] {
        xmlInitParser();
        return true;
    }();
    (void)done;
}

}  // namespace

XmlReader::XmlReader(std::string_view xml, std::string part) : part_(displayPath(part)) {
    initParserOnce();
    // libxml2 takes the length as an int, so a larger size would not survive the cast below.
    if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
        error_ = "the workbook part " + part_ + " is too large";
        return;
    }
    reader_.reset(xmlReaderForMemory(chars(xml), static_cast<int>(xml.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_COMPACT));
    if (!reader_) {
        error_ = "out of memory while reading " + part_;
        return;
    }
    // The handler keeps `this`, so the object must stay at its address; that is why it cannot be
    // copied.
    xmlTextReaderSetErrorHandler(reader_.get(), &XmlReader::onError, this);
}

XmlReader::XmlReader(Pull pull, std::string part)
    : pull_(std::move(pull)), part_(displayPath(part)) {
    initParserOnce();
    reader_.reset(xmlReaderForIO(&XmlReader::onRead, nullptr, this, nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_COMPACT));
    if (!reader_) {
        error_ = "out of memory while reading " + part_;
        return;
    }
    xmlTextReaderSetErrorHandler(reader_.get(), &XmlReader::onError, this);
}

XmlReader::~XmlReader() = default;

int XmlReader::onRead(void* self, char* buffer, int size) {
    auto* reader = static_cast<XmlReader*>(self);
    // A -1 tells libxml2 that the input failed, while the reason waits in pullError_ for read() to
    // report.
    return static_cast<int>(
        reader->pull_(buffer, static_cast<std::size_t>(size), reader->pullError_));
}

void XmlReader::onError(void* self, const char* message, xmlParserSeverities severity,
                        xmlTextReaderLocatorPtr locator) {
    auto* reader = static_cast<XmlReader*>(self);
    // Only the first real error is kept, since later ones are often just its consequences.
    if (!reader->parserMessage_.empty() || severity == XML_PARSER_SEVERITY_WARNING ||
        severity == XML_PARSER_SEVERITY_VALIDITY_WARNING) {
        return;
    }
    reader->parserMessage_ = "line " + std::to_string(xmlTextReaderLocatorLineNumber(locator)) +
                             ": " + displayPath(trimmed(message ? message : ""));
}

bool XmlReader::read() {
    if (failed()) {
        return false;
    }
    const bool skip = skipPending_;
    // Cleared before moving on, so one skipSubtree() affects one read() only.
    skipPending_ = false;
    const int result = skip ? xmlTextReaderNext(reader_.get()) : xmlTextReaderRead(reader_.get());
    if (result == 1) {
        // A document type declaration comes before the root element, so the part is refused before
        // any of its content is handed out.
        if (xmlTextReaderNodeType(reader_.get()) == XML_READER_TYPE_DOCUMENT_TYPE) {
            fail("the workbook is damaged: " + part_ + " holds a document type declaration");
            return false;
        }
        return true;
    }
    if (!pullError_.empty()) {
        fail(pullError_);  // the bytes could not be had: the XML is not at fault
    } else if (result < 0) {
        fail("the workbook is damaged: " + part_ + " is not well-formed XML" +
             (parserMessage_.empty() ? std::string() : " (" + parserMessage_ + ")"));
    }
    return false;
}

void XmlReader::fail(const std::string& message) {
    // The first message stays; a later failure does not hide the cause.
    if (error_.empty()) {
        error_ = message;
    }
}

bool XmlReader::isStartElement() const {
    return xmlTextReaderNodeType(reader_.get()) == XML_READER_TYPE_ELEMENT;
}

bool XmlReader::isEndElement() const {
    return xmlTextReaderNodeType(reader_.get()) == XML_READER_TYPE_END_ELEMENT;
}

// <v/> gives a start node but no end node, so a loop that waits for the end must ask this first.
bool XmlReader::isEmptyElement() const {
    return xmlTextReaderIsEmptyElement(reader_.get()) == 1;
}

bool XmlReader::isText() const {
    switch (xmlTextReaderNodeType(reader_.get())) {
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            return true;
        default:
            return false;
    }
}

int XmlReader::depth() const {
    return xmlTextReaderDepth(reader_.get());
}

std::string_view XmlReader::localName() const {
    return view(xmlTextReaderConstLocalName(reader_.get()));
}

std::string_view XmlReader::namespaceUri() const {
    return view(xmlTextReaderConstNamespaceUri(reader_.get()));
}

// The view points into memory of libxml2 and must be copied if it is needed after the next read().
std::string_view XmlReader::value() const {
    return view(xmlTextReaderConstValue(reader_.get()));
}

std::optional<std::string> XmlReader::attribute(std::string_view local, std::string_view ns) const {
    const std::string name(local);
    const std::string uri(ns);
    // Without a namespace only an unprefixed attribute matches; with one, the prefix used in the
    // file does not matter.
    xmlChar* found = ns.empty() ? xmlTextReaderGetAttribute(reader_.get(), BAD_CAST name.c_str())
                                : xmlTextReaderGetAttributeNs(reader_.get(), BAD_CAST name.c_str(),
                                                              BAD_CAST uri.c_str());
    if (!found) {
        return std::nullopt;
    }
    // libxml2 returns an allocated copy, freed here once the string is made. An attribute that is
    // present but empty gives "", not nullopt.
    std::unique_ptr<xmlChar, decltype(xmlFree)> owned(found, xmlFree);
    return std::string(view(owned.get()));
}

}  // namespace bintool
