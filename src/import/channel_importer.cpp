/*
 * Answers every import request with a warning and changes no document.
 */
#include "import/channel_importer.h"

namespace bintool {

struct ChannelImporter::State {};

ChannelImporter::ChannelImporter() : state_(std::make_unique<State>()) {}
// Defaulted here because unique_ptr needs State complete to delete it.
ChannelImporter::~ChannelImporter() = default;

ImportResult ChannelImporter::Import(ImageDocument&, const ImportRequest&) {
    ImportResult result;
    result.outcome = Outcome::warning("Importing channel lists is not available yet.");
    return result;
}

}  // namespace bintool
