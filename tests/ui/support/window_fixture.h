// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One main window on the offscreen platform with scripted services and a temporary folder.

#include <QAbstractButton>
#include <QList>
#include <QUrl>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/scripted_services.h"
#include "support/temp_dir.h"
#include "support/test_images.h"
#include "ui/bintool_dlg.h"
#include "ui/template_builder.h"

namespace bintool::ui::test {

using bintool::test::ImageSpec;

class WindowFixture {
public:
    explicit WindowFixture(CBinToolDlg::ImportFunction import = {});

    template <typename Widget>
    Widget* get(int id) const {
        return control<Widget>(*dialog, id);
    }
    QString text(int id) const;
    bool enabled(int id) const;
    bool checked(int id) const;

    // A left click where a user would click: on the indicator of a check box or radio.
    void click(int id);
    // Drags the files over `target` (a path edit's id, or kWholeWindow: away from the path
    // edits) and drops them there; whether the window took the drag.
    static constexpr int kWholeWindow = 0;
    bool drop(const QList<QUrl>& files, int target);
    bool drop(const QString& file, int target);

    QString writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
    QString writeImage(const ImageSpec& image = {}, const std::string& name = "source.bin");
    // Loads through button 1001 and expects no message.
    QString loadImage(const ImageSpec& image = {}, const std::string& name = "source.bin");

    // A byte of the settings block of the loaded image (offset after the marker).
    std::uint8_t blockByte(std::uint32_t field) const;
    std::vector<std::uint8_t> imageBytes(std::uint32_t offset, std::uint32_t count) const;

    bintool::test::TempDir dir;
    ScriptedServices services;
    std::unique_ptr<CBinToolDlg> dialog;
};

}  // namespace bintool::ui::test
