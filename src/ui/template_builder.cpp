// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/template_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <vector>

#include "ui/app_resources.h"
#include "ui/dialog_units.h"

namespace bintool::ui {
namespace {

QLineEdit* readOnlyEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

QLabel* pictureLabel(const QPixmap& pixmap, const QSize& size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return label;
}

QWidget* createControl(const TemplateControl& entry, const QRect& place, QWidget* parent) {
    const QString text = translatedText(entry.text);
    switch (entry.kind) {
        case ControlKind::GroupBox: {
            // The frame line runs through the middle of the caption, as on the original.
            auto* frame = new QGroupBox(text, parent);
            frame->setStyleSheet(QStringLiteral(
                "QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                " margin-top: 0.5em; }"
                "QGroupBox::title { subcontrol-origin: margin; left: 5px; padding: 0 2px; }"));
            return frame;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(text, parent);
            label->setTextFormat(Qt::PlainText);  // '&' and markup shown as they are
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::ReadOnlyEdit:
            return readOnlyEdit(parent);
        case ControlKind::SizeEdit: {
            // No frame of its own, but the sunken client edge: dark above and left.
            auto* edit = readOnlyEdit(parent);
            edit->setFocusPolicy(Qt::NoFocus);
            edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            edit->setStyleSheet(QStringLiteral(
                "QLineEdit { background: transparent; padding: 0 1px; border: 1px solid;"
                " border-color: palette(dark) palette(light) palette(light) palette(dark); }"));
            return edit;
        }
        case ControlKind::Edit:
            return new QLineEdit(parent);
        case ControlKind::PushButton:
            return new QPushButton(text, parent);
        case ControlKind::DefaultPushButton: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(true);
            return button;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::RadioButton:
            return new QRadioButton(text, parent);
        case ControlKind::DropDownList: {
            auto* list = new QComboBox(parent);
            for (const std::string_view item : entry.items) {
                list->addItem(translatedText(item));
            }
            return list;
        }
        case ControlKind::Trackbar: {
            auto* slider = new QSlider(Qt::Horizontal, parent);
            slider->setTickPosition(QSlider::TicksBothSides);
            return slider;
        }
        case ControlKind::Picture:
            return pictureLabel(dialogBitmap(), place.size(), parent);
        case ControlKind::Icon:
            return pictureLabel(applicationIcon().pixmap(place.size()), place.size(), parent);
    }
    return nullptr;
}

// A drop-down list's template height includes its opened list; closed it is one row high.
QRect placeOf(const TemplateControl& entry, const DialogUnits& units, const QWidget& widget) {
    QRect place = units.rect(entry.x, entry.y, entry.width, entry.height);
    if (entry.kind == ControlKind::DropDownList) {
        place.setHeight(widget.sizeHint().height());
    }
    return place;
}

// The label a size field stands beside: in its row, the nearest to its left.
const TemplateControl* labelBeside(const TemplateControl& field,
                                   std::span<const TemplateControl> controls) {
    const TemplateControl* beside = nullptr;
    for (const TemplateControl& c : controls) {
        const bool sameRow = c.y < field.y + field.height && field.y < c.y + c.height;
        if (c.kind == ControlKind::Label && sameRow && c.x + c.width <= field.x &&
            (beside == nullptr || c.x > beside->x)) {
            beside = &c;
        }
    }
    return beside;
}

// Puts a size field's text on its label's baseline (same font, so the same top): through the
// top text margin, or by moving the field up where the label stands higher than the margin
// allows. The text starts below the field's 1-pixel edge and the edit's 1-pixel inner margin.
void alignWithLabel(QLineEdit& field, int labelTop) {
    constexpr int kTextInset = 2;
    const int margin = labelTop - field.y() - kTextInset;
    if (margin < 0) {
        field.move(field.x(), field.y() + margin);
    }
    field.setTextMargins(0, std::max(margin, 0), 0, 0);
}

}  // namespace

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString translatedText(std::string_view utf8, const char* context) {
    if (utf8.empty()) {
        return {};
    }
    return QCoreApplication::translate(context, std::string(utf8).c_str());
}

QFont dialogFont(int pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(pointSize);
    return font;
}

void buildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate) {
    dialog.setFont(dialogFont(dialogTemplate.pointSize));
    dialog.setWindowTitle(translatedText(dialogTemplate.caption));
    const DialogUnits units(dialog.font());
    std::vector<QWidget*> frames;
    for (const TemplateControl& entry : dialogTemplate.controls) {
        const QRect templatePlace = units.rect(entry.x, entry.y, entry.width, entry.height);
        QWidget* widget = createControl(entry, templatePlace, &dialog);
        if (entry.id != 0) {
            widget->setObjectName(QString::number(entry.id));
        }
        widget->setGeometry(placeOf(entry, units, *widget));
        if (entry.kind == ControlKind::GroupBox) {
            frames.push_back(widget);
        }
        if (const TemplateControl* label = entry.kind == ControlKind::SizeEdit
                                               ? labelBeside(entry, dialogTemplate.controls)
                                               : nullptr) {
            alignWithLabel(*static_cast<QLineEdit*>(widget), units.y(label->y));
        }
    }
    // A frame created after the controls inside it would take their clicks. Lowered last one
    // first, the frames keep their template order among themselves.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        (*frame)->lower();
    }
    dialog.setFixedSize(units.x(dialogTemplate.width), units.y(dialogTemplate.height));
}

}  // namespace bintool::ui
