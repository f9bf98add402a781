// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/work_guard.h"

#include <string_view>

#include "image/image_document.h"
#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"

namespace bintool::ui {
namespace {

std::size_t imageHash(const FlashImage& image) {
    const auto bytes = image.loadedBytes();
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

WorkGuard::WorkGuard(UiServices& services, QWidget& window, const ImageDocument& document,
                     Hooks hooks)
    : services_(services), window_(window), document_(document), hooks_(std::move(hooks)) {}

void WorkGuard::noteWritten() {
    writtenHash_ = imageHash(document_.image());
}

bool WorkGuard::imageChanged() const {
    return document_.image().isLoaded() && imageHash(document_.image()) != writtenHash_;
}

bool WorkGuard::editsNotApplied() const {
    const ChannelListWindow* editor = hooks_.editor();
    return editor != nullptr && editor->document().isModified();
}

bool WorkGuard::mayGoOn(Step step) {
    hooks_.commitTypedSettings();
    switch (step) {
        case Step::ReadListAgain:
            return !editsNotApplied() || hooks_.editor()->settleEdits();
        case Step::Write:
            return !editsNotApplied() || buildWithOrWithoutEdits();
        case Step::ReplaceImage:
        case Step::Close:
            return (!editsNotApplied() && !imageChanged()) || keepOrDropAll();
    }
    return false;
}

Question WorkGuard::unappliedEditsQuestion() {
    return {.text = tr("频道列表有未应用到映像的修改。是否应用？"),
            .buttons = QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel,
            .defaultButton = QMessageBox::Apply};
}

// The image would be gone: everything is written to a file first, or everything is dropped.
bool WorkGuard::keepOrDropAll() {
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
            return hooks_.editor()->ApplyToImage();
        case QMessageBox::Ignore:
            return true;
        default:
            return false;
    }
}

}  // namespace bintool::ui
