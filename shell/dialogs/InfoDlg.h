#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class TQVRichEdit;

/// What the " +" button of an information pop-up asks its opener for: the
/// opener's action, given the pop-up's owner and the pop-up's position on
/// the screen. It holds what it needs itself (by value, or guarded: see
/// GuardedInfoMore), never a bare pointer to something the owner may free.
using tInfoMore = std::function<void(QWidget* owner, int left, int top)>;

/// An action on target that does nothing once target is gone (a graphic
/// element freed when its page is rebuilt).
template <typename T, typename F>
tInfoMore GuardedInfoMore(std::weak_ptr<T> target, F action)
{
    return [target = std::move(target), action = std::move(action)](QWidget* owner, int left, int top) {
        if (const std::shared_ptr<T> alive = target.lock())
            action(*alive, owner, left, top);
    };
}

/// The same for an object of Qt's, followed by a guarded pointer.
template <typename T, typename F>
tInfoMore GuardedInfoMore(QPointer<T> target, F action)
{
    return [target, action = std::move(action)](QWidget* owner, int left, int top) {
        if (T* alive = target.data())
            action(*alive, owner, left, top);
    };
}

/// The information pop-up ("Info"): a small stay-on-top window at a
/// position on the screen showing a text, word-wrapped and whole, with an
/// "Ok" button that hides it and, when the opener gave an action, an
/// "Info +" button that asks the opener for more. Shown when made; owned
/// by the opener's window (it goes with it) and deleted when closed.
class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    /// left, top: screen position; onMore: the " +" action, empty for none.
    TInfoDlg(QWidget* owner, int left, int top, tInfoMore onMore, const QString& caption, const QString& text);

    void OkClick();
    void InfoBtnClick();

    QLabel* Label1 = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* InfoBtn = nullptr;

private:
    QPointer<QWidget> owner_;
    tInfoMore onMore_;
};

/// The extended information window: a stay-on-top window with a formatted
/// text (the program's markup, such as the interpretation text of a chart
/// element) in the settings' font, which can be copied and printed with the
/// settings' page margins. Shown when made, deleted when closed.
class TExInfoDlg : public QWidget {
    Q_OBJECT
public:
    TExInfoDlg(QWidget* owner, int left, int top, const QString& caption, const QString& rtfText);

    void Button1Click();
    void CopyBrnClick();
    /// Prints on the program's printer.
    void PrintBtnClick();
    /// Prints on printer with the settings' margins as they are now, the
    /// job titled with the caption; returns the pages printed.
    int PrintOn(QPrinter& printer);

    TQVRichEdit* RichEdit = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* CopyBrn = nullptr;
    QPushButton* PrintBtn = nullptr;

private:
    /// The settings' margins as they are now, without header or footer room.
    void ApplyMargins();
};

/// The about box ("About"): the program's name, version, purpose and the
/// sources of its data. Run it with DialogRunner::Exec.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner);

    QPushButton* OKButton = nullptr;
};
