// SPDX-License-Identifier: GPL-3.0-or-later
// The application's standard error box, and `guarded`, which shows an error
// that leaves a signal handler there.
#pragma once

#include <QString>

#include <exception>
#include <functional>

// The message as the box shows it: a full stop is added only when the last
// character comes after "." in character order (a letter, a digit, "?", ":"),
// not after "!" or ".".
QString withFullStop(const QString &message);

// "Unexpected error", in the program's language: the text of an error without a message.
QString unexpectedErrorText();

// Shows the error box through the application object (Application::showError),
// or the standard box when the application object is not the program's.
void showErrorBox(const QString &message);

// The standard box: caption "Numora", an error icon, OK, the message with the
// full-stop rule.
void showStandardErrorBox(const QString &message);

// Wraps a handler for a signal connection: an error that leaves the handler is
// shown in the error box right there, so that it never unwinds through Qt's own
// code on its way to the event loop.
template <typename Handler>
auto guarded(Handler handler)
{
    return [handler] {
        try {
            handler();
        } catch (const std::exception &error) {
            showErrorBox(QString::fromUtf8(error.what()));
        } catch (...) {
            showErrorBox(unexpectedErrorText());
        }
    };
}

// The same for a window's member function.
template <typename Window>
auto guarded(Window *window, void (Window::*handler)())
{
    return guarded([window, handler] { (window->*handler)(); });
}
