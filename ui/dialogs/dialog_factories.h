#pragma once
#include <QWidget>

#include "core/app.h"

// The modeless dialogs, each created afresh when shown after having been closed.
QWidget* createFrmNet(App& app, QWidget* parent);
QWidget* createFrmTag(App& app, QWidget* parent);
QWidget* createFrmStl1(App& app, QWidget* parent);
QWidget* createFrmStl2(App& app, QWidget* parent);
QWidget* createFrmVer(App& app, QWidget* parent);
