// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names the chosen code page does not keep, in the window's language: said in a box of their
// own after the message of the step that stored or loaded them.

#include <QString>

#include "text/name_loss.h"

class QWidget;

namespace bintool::ui {

class UiServices;

QString nameLossText(const NameLoss& loss);

// Shows the box when there is a loss to tell of.
void reportNameLoss(UiServices& services, QWidget* parent, const NameLoss& loss);

}  // namespace bintool::ui
