#pragma once
// Answers the next modal window from inside its event loop: polls until a
// modal widget shows, then runs the given action on it. A window that the
// action leaves open is rejected after a while, so that a failing test
// fails instead of hanging.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Returns the poll, which a test may delete when no window should show.
inline QPointer<QTimer> WhenModalShows(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            const QPointer<QWidget> window(modal);
            action(modal);
            QTimer::singleShot(3000, [window] {
                if (!window || !window->isVisible())
                    return;
                ADD_FAILURE() << "the modal window was left open";
                if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                    dialog->reject();
                else
                    window->close();
            });
        } else if (clock.elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window showed";
        }
    });
    timer->start(5);
    return timer;
}

// The button of a modal window whose text is the given one.
inline QAbstractButton* ButtonNamed(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}
