// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "support/real_component.h"
#include "x_session.h"

// The X session that the desktop tests share, started by their main before the application.
XSession& desktopSession();

// The environment variable that runs the tests on a bare X server, without a window manager.
inline constexpr char kWithoutWindowManager[] = "PELODEK_DESKTOP_WITHOUT_WM";

// Skips the test when it runs bare; without an X server and a window manager it fails or skips as a test
// lacking a real component does.
#define SKIP_WITHOUT_DESKTOP()                                                                             \
  do {                                                                                                     \
    if (qEnvironmentVariableIsSet(kWithoutWindowManager))                                                  \
      GTEST_SKIP() << "needs a window manager; runs without " << kWithoutWindowManager;                    \
    if (!desktopSession().hasWindowManager())                                                              \
      SKIP_WITHOUT_COMPONENT("no X server with a window manager could start: " << desktopSession().why()); \
  } while (false)

// Skips the test unless the X server runs bare (the BareDesktop tests, with PELODEK_DESKTOP_WITHOUT_WM set).
#define SKIP_WITHOUT_BARE_DESKTOP()                                                                                 \
  do {                                                                                                              \
    if (!qEnvironmentVariableIsSet(kWithoutWindowManager))                                                          \
      GTEST_SKIP() << "runs only without a window manager: set " << kWithoutWindowManager;                          \
    if (!desktopSession().running()) SKIP_WITHOUT_COMPONENT("no X server could start: " << desktopSession().why()); \
  } while (false)

// Runs an X tool (xdotool, xprop) to its end while the application goes on handling its events, and
// returns what it wrote.
QString runTool(const QString& program, const QStringList& arguments);
// Lets the application work until the condition holds; false when it did not within the time.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
// Sends keys through the X server as a user's keyboard would, e.g. "ctrl+n" or "alt+w c".
void pressKeys(const QString& keys);
