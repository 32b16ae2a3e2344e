// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

#include "commands/commands.h"

// The modeless dialogs, each created afresh when shown after having been closed.
// Each sends its events to the commands.
QWidget* createFrmNet(Commands& commands, QWidget* parent);
QWidget* createFrmTag(Commands& commands, QWidget* parent);
QWidget* createFrmStl1(Commands& commands, QWidget* parent);
QWidget* createFrmStl2(Commands& commands, QWidget* parent);
QWidget* createFrmVer(QWidget* parent);
