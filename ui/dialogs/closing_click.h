// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMessageBox;

// Every button of a message box closes it, yet Qt repaints a clicked button as let go before it reports the
// click: a wait for the X server and a flush for a window that is unmapped a moment later. This leaves that
// paint out. Should the box stay up all the same, it is painted again once the event loop is free.
void skipRepaintBeforeClose(QMessageBox& box);
