// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/batch_inputs.h"

#include "channels/sheet/error_log.h"

#include <algorithm>
#include <stdexcept>

namespace bintool {

struct BatchInputs::Source {
    std::once_flag once;
    std::atomic<std::size_t> usesLeft{0};
    Outcome read = Outcome::cancelled();
    std::vector<std::uint8_t> bytes;
};

BatchInputs::BatchInputs(const std::vector<BatchRow>& rows) {
    std::map<std::string, std::size_t> sourceUses;
    for (const auto& row : rows) {
        const ComposeRequest r = withPartsFrom(row.request);
        ++sourceUses[r.source];
        for (const auto& [path, kind] : {std::pair{r.logo, &kLogoFile}, {r.font, &kFontFile}}) {
            // An image gives its logo and its font: each is read under its own tag.
            if (path && !tagged_.contains({*path, kind->tag})) {
                Tagged& t = tagged_[{*path, kind->tag}];
                t.read = readPartSource(*path, *kind, t.file);
            }
        }
        if (r.channels) {
            const auto same = [&](const auto& c) {
                return c->path == *r.channels && c->selection == r.enigma2 &&
                       c->codePage == r.codePage;
            };
            if (std::none_of(channels_.begin(), channels_.end(), same)) {
                auto& added = channels_.emplace_back(
                    std::make_unique<Channels>(Channels{*r.channels, r.enigma2, r.codePage, {}}));
                openChannelSource(added->source, added->path, added->selection, r.codePage);
            }
            shareErrorLog(r.errorLog.value_or(errorLogPathFor(*r.channels)));
        }
    }
    for (const auto& [path, uses] : sourceUses) {
        if (uses > 1) {
            auto source = std::make_unique<Source>();
            source->usesLeft = uses;
            sources_.emplace(path, std::move(source));
        }
    }
}

BatchInputs::~BatchInputs() = default;

Outcome BatchInputs::loadSource(ImageDocument& document, const std::string& path) {
    const auto found = sources_.find(path);
    if (found == sources_.end()) {
        return document.LoadSourceImage(path);
    }
    Source& source = *found->second;
    std::call_once(source.once, [&] {
        ImageDocument first;
        source.read = first.LoadSourceImage(path);
        if (source.read) {
            const auto bytes = first.image().loadedBytes();
            source.bytes.assign(bytes.begin(), bytes.end());
        }
    });
    Outcome loaded = source.read ? document.LoadSourceImage(source.bytes, path) : source.read;
    if (--source.usesLeft == 0) {
        std::vector<std::uint8_t>().swap(source.bytes);
    }
    return loaded;
}

Outcome BatchInputs::placeTagged(ImageDocument& document, const TaggedFileKind& kind,
                                 const std::string& path) {
    const Tagged& t = tagged_.at({path, kind.tag});
    return t.read ? placeTaggedFile(document.image(), kind, t.file) : t.read;
}

const ChannelSource& BatchInputs::channelSource(const std::string& path,
                                                const Enigma2Selection& selection,
                                                const CodePage& codePage) {
    for (const auto& c : channels_) {
        if (c->path == path && c->selection == selection && c->codePage == codePage) {
            return c->source;
        }
    }
    throw std::logic_error("a channel source the batch did not read: " + path);
}

// Looked at before any row runs: a log written meanwhile would take another identity.
void BatchInputs::shareErrorLog(const std::string& path) {
    if (errorLogs_.contains(path)) {
        return;
    }
    auto& shared = logFiles_[FileIdentity(path)];
    if (!shared) {
        shared = std::make_shared<ErrorLog>();
    }
    errorLogs_.emplace(path, shared);
}

std::unique_lock<std::mutex> BatchInputs::holdErrorLog(const std::string& path) {
    return std::unique_lock(errorLog(path).turn);
}

void BatchInputs::leaveErrorLog(const std::string& path) {
    errorLog(path).left = true;
}

bool BatchInputs::errorLogLeft(const std::string& path) const {
    return errorLog(path).left;
}

}  // namespace bintool
