// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/batch_inputs.h"

#include "channels/sheet/error_log.h"
#include "channels/sources/channel_source_kind.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace bintool {

// Lets the rows of a batch share what they read from files. The constructor walks all rows up
// front, makes an empty slot for each shared input and claims it for the rows that need it; while
// rows run, the first to ask fills the slot through get, and rowDone releases the row's claims.
// Lookups during the run rely on those slots, so a row may ask only for inputs named in its
// request.
template <typename T>
class BatchInputs::SharedInput final : public Shared {
public:
    // Made by `make` on the thread that asks first; the others wait for it.
    template <typename Make>
    const T& get(Make&& make) {
        // A failed read that comes back as an Outcome is kept and seen by every row. If `make`
        // throws, the flag stays unset and the next caller starts again with a fresh value.
        std::call_once(once_, [&] {
            value_ = std::make_unique<T>();
            make(*value_);
        });
        return *value_;
    }

private:
    // once_ stays spent, so a later get would not make the value again: a claim may be released
    // only when its row has finished with the input.
    void letGo() override { value_.reset(); }

    std::once_flag once_;
    std::unique_ptr<T> value_;
};

struct BatchInputs::ReadImage {
    Outcome read = Outcome::cancelled();
    FlashImage image;  // as the file holds it: no settings applied
};

struct BatchInputs::ReadTagged {
    Outcome read = Outcome::cancelled();
    TaggedFile file;
};

// The same file read with another selection or code page gives another source, so both are kept
// beside it for comparison.
struct BatchInputs::Channels {
    Enigma2Selection selection;
    CodePage codePage;
    SharedInput<ChannelSource> source;
};

BatchInputs::BatchInputs(const std::vector<BatchRow>& rows) : rowInputs_(rows.size()) {
    // Any of a row's files may be an image, and an image taken once is read where it is taken,
    // as a single compose reads it: only one taken twice or more is worth holding.
    std::map<std::string, std::size_t> takes;
    for (const auto& row : rows) {
        // Both walks resolve the request in the same way, so the paths claimed are the paths
        // counted.
        const ComposeRequest r = withPartsFrom(row.request);
        for (const auto& path :
             {std::optional(r.source), r.logo, r.font, r.settingsFrom, r.channels}) {
            // Counts uses, not rows: one row that takes its source and its logo from the same
            // image already makes 2, so that image is held.
            if (path) {
                ++takes[*path];
            }
        }
    }
    for (const auto& [path, count] : takes) {
        if (count > 1) {
            images_.try_emplace(path);
        }
    }
    // A second walk, since which images are held is known only when all rows are counted.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ComposeRequest r = withPartsFrom(rows[i].request);
        for (const auto& path :
             {std::optional(r.source), r.logo, r.font, r.settingsFrom, r.channels}) {
            if (path && images_.contains(*path)) {
                claim(i, images_.at(*path));
            }
        }
        for (const auto& [path, kind] : {std::pair{r.logo, &kLogoFile}, {r.font, &kFontFile}}) {
            if (path) {
                claim(i, tagged_[{*path, kind->tag}]);  // an image gives each under its own tag
            }
        }
        if (r.channels) {
            auto& sources = channels_[*r.channels];
            const auto same = [&](const auto& c) {
                return c->selection == r.enigma2 && c->codePage == r.codePage;
            };
            // Rows that agree on path, selection and code page share one entry. Entries sit behind
            // unique_ptr because claims keep their addresses while the vector may still grow.
            auto found = std::find_if(sources.begin(), sources.end(), same);
            if (found == sources.end()) {
                sources.push_back(std::make_unique<Channels>(r.enigma2, r.codePage));
                found = std::prev(sources.end());
            }
            claim(i, (*found)->source);
            shareErrorLog(r.errorLog.value_or(errorLogPathFor(*r.channels)));
        }
    }
}

BatchInputs::~BatchInputs() = default;

void BatchInputs::claim(std::size_t row, Shared& input) {
    auto& inputs = rowInputs_[row];
    // A row claims an input once however often it uses it, matching the single release in rowDone.
    if (std::find(inputs.begin(), inputs.end(), &input) == inputs.end()) {
        inputs.push_back(&input);
        input.claim();
    }
}

void BatchInputs::rowDone(std::size_t index) {
    // The exchange empties the row's list, so a second call for the same row releases nothing.
    for (Shared* input : std::exchange(rowInputs_[index], {})) {
        input->release();
    }
}

const BatchInputs::ReadImage& BatchInputs::readImage(const std::string& path) {
    return images_.at(path).get([&](ReadImage& read) { read.read = read.image.load(path); });
}

Outcome BatchInputs::loadImage(ImageDocument& document, const std::string& path) {
    if (!images_.contains(path)) {
        return document.LoadSourceImage(path);
    }
    const ReadImage& read = readImage(path);
    // Each row's document is loaded from the bytes of the one held image, which stays const; a
    // failed read is returned to each row that asks.
    return read.read ? document.LoadSourceImage(read.image.loadedBytes(), path) : read.read;
}

Outcome BatchInputs::loadSource(ImageDocument& document, const std::string& path) {
    return loadImage(document, path);
}

Outcome BatchInputs::placeTagged(ImageDocument& document, const TaggedFileKind& kind,
                                 const std::string& path) {
    const ReadTagged& t = tagged_.at({path, kind.tag}).get([&](ReadTagged& tagged) {
        // The held image serves only when the path is shared and really is a flash image. Its slot
        // is another one than this, so filling it from inside this get does not wait on itself.
        if (images_.contains(path) && isFlashImageFile(path)) {
            const ReadImage& image = readImage(path);
            tagged.read =
                image.read ? taggedFileFromImage(image.image, kind, tagged.file) : image.read;
        } else {
            tagged.read = readPartSource(path, kind, tagged.file);
        }
    });
    // Only reading the file is shared. Placing it changes the row's own document and is done for
    // every row.
    return t.read ? placeTaggedFile(document.image(), kind, t.file) : t.read;
}

Outcome BatchInputs::settingsPart(const std::string& path, SettingsPart& part) {
    // A temporary document, needed only until the settings are taken from it.
    ImageDocument from;
    const Outcome loaded = loadImage(from, path);
    return loaded ? settingsPartOf(from, part) : loaded;
}

const ChannelSource& BatchInputs::channelSource(const std::string& path,
                                                const Enigma2Selection& selection,
                                                const CodePage& codePage) {
    for (const auto& c : channels_.at(path)) {
        if (c->selection == selection && c->codePage == codePage) {
            return c->source.get([&](ChannelSource& source) {
                // An image source goes through loadImage, so a file that is also some row's flash
                // image is not read again.
                if (images_.contains(path) && channelSourceKind(path) == ChannelSourceKind::Image) {
                    openImageChannelSource(
                        source, path, [&](ImageDocument& doc) { return loadImage(doc, path); },
                        codePage);
                } else {
                    openChannelSource(source, path, selection, codePage);
                }
            });
        }
    }
    // Reached when the path is known but not with this selection and code page: a mistake in the
    // caller, not in the user's input.
    throw std::logic_error("a channel source the batch did not read: " + path);
}

// Looked at before any row runs: a log written meanwhile would take another identity.
void BatchInputs::shareErrorLog(const std::string& path) {
    if (errorLogs_.contains(path)) {
        return;
    }
    // Two spellings of a path with equal FileIdentity get the same ErrorLog and so the same mutex,
    // while errorLogs_ keeps an entry for each spelling.
    auto& shared = logFiles_[FileIdentity(path)];
    if (!shared) {
        shared = std::make_shared<ErrorLog>();
    }
    errorLogs_.emplace(path, shared);
}

// The caller has its turn at the log for as long as it keeps the returned lock.
std::unique_lock<std::mutex> BatchInputs::holdErrorLog(const std::string& path) {
    return std::unique_lock(errorLog(path).turn);
}

// The mark belongs to the shared log, so it also shows through any other path that leads to the
// same one.
void BatchInputs::leaveErrorLog(const std::string& path) {
    errorLog(path).left = true;
}

bool BatchInputs::errorLogLeft(const std::string& path) const {
    return errorLog(path).left;
}

}  // namespace bintool
