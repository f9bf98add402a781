// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/name_loss_texts.h"

#include <QCoreApplication>

#include "ui/message_boxes.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

// Words a name loss as two lines: how many names are affected, with some of them quoted, and then
// which code page would help. The kind of loss picks the wording in both lines, either characters
// that could not be stored or bytes that could not be read. reportNameLoss shows the result in a
// warning box and does nothing for an empty loss.
QString namesShown(const NameLoss& loss) {
    QStringList quoted;
    for (const std::string& name : loss.firstNames) {
        quoted << QStringLiteral("“%1”").arg(QString::fromStdString(name));
    }
    QString text = quoted.join(QCoreApplication::translate("NameLoss", "、"));
    // The count covers all affected names, while firstNames may hold only some. With a count of 12
    // and 3 names, the three are quoted and followed by "等".
    if (loss.count > loss.firstNames.size()) {
        text += QCoreApplication::translate("NameLoss", "等");
    }
    return text;
}

// A code page that holds every name is recommended when one is known. Without one, the advice
// depends on the kind: for lost characters it says that no accepted code page holds them all,
// otherwise it asks for the one the names were written in.
QString holdingText(const NameLoss& loss) {
    const bool lost = loss.kind == NameLoss::Kind::CharactersLost;
    if (loss.holdingCodePage) {
        return (lost ? QCoreApplication::translate("NameLoss",
                                                   "选择代码页 %1 可以完整保存全部名称。")
                     : QCoreApplication::translate("NameLoss", "选择代码页 %1 可以读出全部名称。"))
            .arg(*loss.holdingCodePage);
    }
    return lost ? QCoreApplication::translate("NameLoss",
                                              "%1 个代码页中没有一个能完整保存全部名称。")
                      .arg(CodePage::kAccepted.size())
                : QCoreApplication::translate("NameLoss", "请选择写入这些名称时所用的代码页。");
}

}  // namespace

QString nameLossText(const NameLoss& loss) {
    const int count = static_cast<int>(loss.count);
    const QString names =
        loss.kind == NameLoss::Kind::CharactersLost
            ? QCoreApplication::translate(
                  "NameLoss", "%n 个名称含有代码页 %1 无法表示的字符，这些字符存为“?”：%2。",
                  nullptr, count)
            : QCoreApplication::translate(
                  "NameLoss",
                  "%n 个名称不是代码页 %1 的有效文字，无法读出的字节显示为“\uFFFD”：%2。", nullptr,
                  count);
    // The number is filled in before the names, so a "%1" or "%2" inside a name is not taken for a
    // placeholder.
    return names.arg(loss.codePage).arg(namesShown(loss)) + u'\n' + holdingText(loss);
}

void reportNameLoss(UiServices& services, QWidget* parent, const NameLoss& loss) {
    if (!loss.empty()) {
        services.showMessage(parent, applicationMessageBox(nameLossText(loss)));
    }
}

}  // namespace bintool::ui
