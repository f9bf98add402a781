// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog units: a quarter of the dialog font's average character width horizontally, an
// eighth of its character height vertically, so a template keeps its proportions at any font.

#include <QFont>
#include <QRect>

namespace bintool::ui {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int du) const;
    int y(int du) const;
    QRect rect(int left, int top, int width, int height) const;

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }

private:
    int baseX_;
    int baseY_;
};

}  // namespace bintool::ui
