#pragma once
#include <QWidget>

#include "commands/commands.h"
#include "core/app.h"

// The modeless dialogs, each created afresh when shown after having been closed.
// The settings dialogs read and write their settings themselves; the others send their events to commands.
QWidget* createFrmNet(App& app, QWidget* parent);
QWidget* createFrmTag(App& app, QWidget* parent);
QWidget* createFrmStl1(Commands& commands, QWidget* parent);
QWidget* createFrmStl2(Commands& commands, QWidget* parent);
QWidget* createFrmVer(QWidget* parent);
