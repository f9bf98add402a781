// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starts the program: the application, its main window run modally, the end when it closes.

namespace bintool::ui {

class CBinToolApp {
public:
    // Hidden options for first runs and screenshots: "--load FILE" loads FILE as if chosen in
    // the open dialog; "--screenshot PREFIX" saves PREFIX-main.png, PREFIX-about.png and
    // PREFIX-channels.png (the channel list window), prints the time from the process's start
    // to the main window's first paint, and ends instead of running the window.
    int InitInstance(int& argc, char** argv);
};

}  // namespace bintool::ui
