// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/work_guard.h"

#include <QStringList>
#include <QUndoStack>
#include <cstdlib>
#include <span>
#include <string_view>

#include "image/database_region.h"
#include "image/image_document.h"
#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"

namespace bintool::ui {
namespace {

// Views the bytes as characters without copying them. std::hash promises equal results for equal
// bytes only within one run of the program, so these values are for comparing in memory, not for
// storing.
std::size_t hashOf(std::span<const std::uint8_t> bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::size_t imageHash(const FlashImage& image) {
    return hashOf(image.loadedBytes());
}

// Hashes just the database region, so a change elsewhere in the image leaves this value alone. The
// region is checked first because subspan needs bounds that lie inside the loaded bytes; an image
// without such a region gives 0, and two of those compare as equal.
std::size_t listHash(const FlashImage& image) {
    if (!databaseRegionLiesInside(image)) {
        return 0;
    }
    const RegionBounds region = databaseRegion(image);
    return hashOf(image.loadedBytes().subspan(region.start, region.size()));
}

}  // namespace

WorkGuard::WorkGuard(UiServices& services, QWidget& window, const ImageDocument& document,
                     Hooks hooks)
    : services_(services), window_(window), document_(document), hooks_(std::move(hooks)) {}

// Both hashes are taken from the same image state and have to move together: with only one
// renewed, imageChanged() and listChanged() would measure against different files.
void WorkGuard::noteWritten() {
    writtenHash_ = imageHash(document_.image());
    writtenListHash_ = listHash(document_.image());
}

// Hashes the whole image on every call instead of keeping a flag, so a change that is later
// reversed to the same bytes no longer counts. With no image loaded there is nothing to lose.
bool WorkGuard::imageChanged() const {
    return document_.image().isLoaded() && imageHash(document_.image()) != writtenHash_;
}

bool WorkGuard::listChanged() const {
    return document_.image().isLoaded() && listHash(document_.image()) != writtenListHash_;
}

// True also proves that the editor exists. The callers below use hooks_.editor() without a null
// check only after this returned true.
bool WorkGuard::editsNotApplied() const {
    const ChannelListWindow* editor = hooks_.editor();
    return editor != nullptr && editor->document().isModified();
}

bool WorkGuard::mayGoOn(Step step) {
    // Comes before the checks, so that they already see whatever taking the typed text changes.
    hooks_.commitTypedSettings();
    switch (step) {
        case Step::ReadListAgain:
            return !editsNotApplied() || hooks_.editor()->settleEdits();
        case Step::ReplaceList:
            return (!editsNotApplied() && !listChanged()) || replaceListAnyway();
        case Step::Write:
            // Changes in the image itself need no question here, since writing is what puts them
            // into a file.
            return !editsNotApplied() || buildWithOrWithoutEdits();
        case Step::ReplaceImage:
        case Step::Close:
            // The hash of the whole image covers the database region too, so listChanged() need
            // not be asked as well.
            return (!editsNotApplied() && !imageChanged()) || keepOrDropAll();
    }
    // Reached only by a value outside the enumeration; the answer is then to stop.
    return false;
}

Question WorkGuard::unappliedEditsQuestion() {
    return {.text = tr("频道列表有未应用到映像的修改。是否应用？"),
            .buttons = QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel,
            .defaultButton = QMessageBox::Apply};
}

std::optional<int> WorkGuard::unappliedSteps(const QUndoStack& undo) {
    // QUndoStack gives -1 once the clean state can no longer be reached.
    if (undo.cleanIndex() < 0) {
        return std::nullopt;
    }
    // The clean state may lie on either side: with the clean index at 5, index 2 gives 3 steps to
    // redo and index 7 gives 2 to undo.
    return std::abs(undo.index() - undo.cleanIndex());
}

// The editor's list goes once the new one is in; until then (a cancelled choice, a refused
// file) its edits stay.
bool WorkGuard::replaceListAnyway() {
    // One sentence for each kind of work at stake, then the question itself; either kind may be
    // there without the other.
    QStringList lines;
    if (editsNotApplied()) {
        const std::optional<int> steps = unappliedSteps(hooks_.editor()->document().undoStack());
        lines << (steps ? tr("频道列表编辑器中有 %n 步修改尚未应用到映像。", nullptr, *steps)
                        : tr("频道列表编辑器中有尚未应用到映像的修改。"));
    }
    if (listChanged()) {
        lines << tr("映像中的频道列表有尚未写入任何文件的修改（应用的编辑、导入或迁移）。");
    }
    lines << tr("新的列表会替换它，这些修改将会丢失。是否替换频道列表？");
    const Question question{.text = lines.join(u'\n'),
                            .buttons = QMessageBox::Discard | QMessageBox::Cancel,
                            .defaultButton = QMessageBox::Cancel,
                            .escapeButton = QMessageBox::Cancel,
                            .captions = {{QMessageBox::Discard, tr("替换列表")}}};
    return services_.ask(&window_, question) == QMessageBox::Discard;
}

// The image would be gone: everything is written to a file first, or everything is dropped.
bool WorkGuard::keepOrDropAll() {
    // Read once, so that the wording of the question and the action taken on its answer agree.
    const bool edits = editsNotApplied();
    const Question question{edits ? tr("频道列表有未应用到映像的修改。是否应用它们并生成Bin文件？")
                                  : tr("映像有尚未写入文件的修改。是否生成Bin文件？"),
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                            QMessageBox::Save,
                            QMessageBox::Cancel,
                            {{QMessageBox::Save, edits ? tr("应用并生成") : tr("生成Bin文件")},
                             {QMessageBox::Discard, tr("放弃修改")}}};
    ChannelListWindow* editor = hooks_.editor();
    switch (services_.ask(&window_, question)) {
        case QMessageBox::Save:
            // The order matters: the edits go into the image before the image goes into the file,
            // and when applying returns false no file is asked for. Without edits the editor may
            // be null and is not touched.
            return (!edits || editor->ApplyToImage()) && hooks_.write();
        case QMessageBox::Discard:
            if (edits) {
                editor->discardEdits();
            }
            return true;
        default:
            return false;
    }
}

// The file would silently lack the edits the editor shows.
bool WorkGuard::buildWithOrWithoutEdits() {
    const Question question{
        tr("频道列表有未应用到映像的修改。生成的Bin文件是否包含它们？"),
        QMessageBox::Apply | QMessageBox::Ignore | QMessageBox::Cancel,
        QMessageBox::Apply,
        QMessageBox::Cancel,
        {{QMessageBox::Apply, tr("应用并生成")}, {QMessageBox::Ignore, tr("不含这些修改生成")}}};
    switch (services_.ask(&window_, question)) {
        case QMessageBox::Apply:
            // Only applies; the writing is left to the caller, which goes on when this returns
            // true.
            return hooks_.editor()->ApplyToImage();
        case QMessageBox::Ignore:
            return true;
        default:
            return false;
    }
}

}  // namespace bintool::ui
