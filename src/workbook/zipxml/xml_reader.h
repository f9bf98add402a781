// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pull parsing of one workbook part held in memory. No network, no DTD loading, no entity
// substitution, and a document type declaration is refused: workbook parts never carry one.

#include <libxml/xmlreader.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bintool {

class XmlReader {
public:
    // Fills up to `size` bytes and returns how many; 0 at the end, -1 with `error` set on a
    // failure, which the reader then reports as it is.
    using Pull = std::function<long(char* buffer, std::size_t size, std::string& error)>;

    // `part` names the member in messages ("xl/workbook.xml").
    XmlReader(std::string_view xml, std::string part);
    // Reads the document piece by piece as it parses, so a large part is never held whole.
    XmlReader(Pull pull, std::string part);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // The next node; false at the end of the document or on an error (see failed()).
    bool read();
    // On a start element: the next read() goes on after its end, past everything inside.
    void skipSubtree() { skipPending_ = true; }

    bool isStartElement() const;
    bool isEndElement() const;
    bool isEmptyElement() const;
    // Text, CDATA and whitespace nodes alike.
    bool isText() const;
    int depth() const;
    std::string_view localName() const;
    std::string_view namespaceUri() const;
    bool is(std::string_view ns, std::string_view local) const {
        return localName() == local && namespaceUri() == ns;
    }
    std::string_view value() const;

    // Attribute of the current element; nullopt when absent. An empty ns means no namespace.
    std::optional<std::string> attribute(std::string_view local, std::string_view ns = {}) const;

    bool failed() const { return !error_.empty(); }
    // "the workbook is damaged: <part> is not well-formed XML (line N: reason)".
    const std::string& error() const { return error_; }
    // Stops reading with a message of the caller's own.
    void fail(const std::string& message);

private:
    static int onRead(void* self, char* buffer, int size);
    static void onError(void* self, const char* message, xmlParserSeverities severity,
                        xmlTextReaderLocatorPtr locator);

    struct ReaderDeleter {
        void operator()(xmlTextReaderPtr reader) const { xmlFreeTextReader(reader); }
    };
    Pull pull_;
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader_;
    std::string part_;
    std::string parserMessage_;
    std::string pullError_;
    std::string error_;
    bool skipPending_ = false;
};

}  // namespace bintool
