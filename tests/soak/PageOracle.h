#pragma once
// What the board page must show after any user action, checked against the widgets:
// settings and jumpers in step, and rings, popups and menu check marks in agreement. The
// oracle reads no address itself: a text of the shared table shows what its row says, and
// any text shows the same address in the jumpers, the feedback and the edit.

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/Jumpers.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "support/TestSupport.h"
#include "template/MainForm.h"
#include "toolkit/Colour.h"
#include "toolkit/Menu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

class PageOracle
{
public:
    explicit PageOracle(TMainForm& form) : m_form(form)
    {
        m_edit = get<QLineEdit>("BaseEdit");
        m_feedback = get<QLabel>("BaseLabelFeedback");
        m_board = get<TBoardImage>("BoardImage1");
        // Every text the edit goes through counts, also the ones in the middle of a typed string.
        QObject::connect(m_edit, &QLineEdit::textChanged, m_edit, [this](const QString& text) { textSeen(text); });
        textSeen(m_edit->text());
    }

    // A popup entered from its ring closes once the pointer, having been over it, moves
    // outside its rectangle. (A ring of its group under the pointer may open it again, but
    // then it is no longer waiting for the pointer to leave.)
    // While a menu or drop-down list holds the pointer, the windows beneath hear nothing.
    void pointerLeaving(QWidget* from)
    {
        auto* popup = QApplication::activePopupWidget() ? nullptr : qobject_cast<TPopupForm*>(from);
        m_leaving = popup && popup->isVisible() && popup->closeOnLeave() ? popup : nullptr;
    }

    // Outside every window nothing hears the pointer.
    void pointerMoved(QPoint to, const QWidget* over)
    {
        if (m_leaving && over && m_leaving->isVisible() && m_leaving->closeOnLeave()
            && !m_leaving->frameGeometry().contains(to))
            m_moveFaults << QStringLiteral("the popup \"%1\" stayed open when the pointer left it for (%2, %3)")
                                .arg(m_leaving->windowTitle())
                                .arg(to.x())
                                .arg(to.y());
        m_leaving = nullptr;
    }

    // Empty when everything agrees; otherwise what disagrees, one line each. Faults seen
    // during pointer moves are reported once.
    QString check()
    {
        QStringList faults;
        faults.swap(m_moveFaults);
        faults << m_textFaults;
        m_textFaults.clear();
        checkBase(m_edit->text(), faults);
        checkIrq(faults);
        checkRange(faults);
        checkInversion(faults);
        checkX12(faults);
        checkRings(faults);
        return faults.join(u'\n');
    }

private:
    template <typename T>
    T* get(const char* name) const
    {
        return childNamed<T>(m_form, QString::fromLatin1(name));
    }
    bool closed(const char* name) const { return get<TTwoJumper>(name)->closed(); }
    SetupCtrls::TJumperState state(const char* name) const { return get<TThreeJumper>(name)->jumperState(); }

    // The base-address jumpers, A5 to A9, and the address bit each stands for when open.
    static constexpr struct
    {
        const char* name;
        quint32 bit;
    } baseJumpers[] = {{"BaseJumper5", 0x20},
                       {"BaseJumper6", 0x40},
                       {"BaseJumper7", 0x80},
                       {"BaseJumper8", 0x100},
                       {"BaseJumper9", 0x200}};

    // The jumpers A5 to A9, 1 for closed, and the address they set, as the edit shows it.
    QString closedJumpers() const
    {
        QString pattern;
        for (const auto& jumper : baseJumpers)
            pattern += closed(jumper.name) ? u'1' : u'0';
        return pattern;
    }

    QString jumperAddress() const
    {
        quint32 address = 0;
        for (const auto& jumper : baseJumpers)
            address |= closed(jumper.name) ? 0 : jumper.bit;
        return QString::number(address, 16).toUpper();
    }

    // The text is `address`, upper or lower case, after any number of zeros.
    static bool spells(const QString& text, const QString& address)
    {
        const QString upper = text.toUpper();
        const qsizetype zeros = upper.size() - address.size();
        return zeros >= 0 && upper.endsWith(address) && upper.left(zeros).count(u'0') == zeros;
    }

    // The page has run its rule for the text by now: its handler was bound first.
    void textSeen(const QString& text)
    {
        checkBase(text, m_textFaults);
        if (textTakenAsAddress())
            m_lastAddress = {closedJumpers(), m_feedback->text()};
    }

    bool textTakenAsAddress() const
    {
        return m_edit->palette().color(QPalette::Base) == QColor::fromRgb(toQRgb(clWindow));
    }

    void checkBase(const QString& text, QStringList& faults) const
    {
        const auto* panel = qobject_cast<const TRadioPanel*>(m_edit->parentWidget());
        const QColor refused = QColor::fromRgb(toQRgb(panel ? panel->color() : clBtnFace));
        const bool valid = textTakenAsAddress();
        if (!valid && m_edit->palette().color(QPalette::Base) != refused)
            faults << QStringLiteral("the edit's colour is neither the valid nor the refused one for \"%1\"").arg(text);
        const QString jumpers = closedJumpers(), feedback = m_feedback->text();
        if (const AddressText* row = rowOf(text)) {
            if (row->valid != valid)
                faults << QStringLiteral("\"%1\" taken as %2").arg(text, valid ? "valid" : "invalid");
            else if (valid && (jumpers != QLatin1String(row->closed) || feedback != row->feedback))
                faults << QStringLiteral("\"%1\" shows jumpers %2 and feedback \"%3\", not %4 and \"%5\"")
                              .arg(text, jumpers, feedback, QLatin1String(row->closed), row->feedback);
        }
        if (valid) {
            // No feedback when the text is what the jumpers set; else the feedback is that.
            const QString address = jumperAddress();
            if (feedback.isEmpty() ? !spells(text, address) : (feedback != address || spells(text, address)))
                faults
                    << QStringLiteral("jumpers %1, feedback \"%2\" for the edit's \"%3\"").arg(address, feedback, text);
        } else if (jumpers != m_lastAddress.closed || feedback != m_lastAddress.feedback) {
            faults << QStringLiteral("jumpers %1, feedback \"%2\" changed to %3, \"%4\" for the refused \"%5\"")
                          .arg(m_lastAddress.closed, m_lastAddress.feedback, jumpers, feedback, text);
        }
    }

    static const AddressText* rowOf(const QString& text)
    {
        for (const AddressText& row : addressTexts())
            if (row.text == text)
                return &row;
        return nullptr;
    }

    void checkIrq(QStringList& faults) const
    {
        static const char* const jumpers[] = {"IRQJumper3",  "IRQJumper4",  "IRQJumper5",  "IRQJumper6",
                                              "IRQJumper7",  "IRQJumper9",  "IRQJumper10", "IRQJumper11",
                                              "IRQJumper12", "IRQJumper14", "IRQJumper15"};
        const int entry = get<QComboBox>("IRQCombo")->currentIndex();
        // Before the first pick or panel entry the list shows nothing and IRQ 5 is closed.
        const int wantedClosed = entry < 0 ? 2 : entry - 1;
        QString states;
        for (int i = 0; i < 11; ++i)
            states += closed(jumpers[i]) ? u'1' : u'0';
        QString wanted(11, u'0');
        if (wantedClosed >= 0)
            wanted[wantedClosed] = u'1';
        if (states != wanted)
            faults << QStringLiteral("IRQ jumpers %1 for list entry %2").arg(states).arg(entry);
    }

    void checkRange(QStringList& faults) const
    {
        const int entry = get<QComboBox>("RangeCombo")->currentIndex();
        const int k = entry < 0 ? 0 : entry;
        const bool ac5 = closed("RangeJumperAC5"), acu = closed("RangeJumperACU"), acb = closed("RangeJumperACB");
        const bool bd5 = closed("RangeJumperBD5"), bdu = closed("RangeJumperBDU"), bdb = closed("RangeJumperBDB");
        if (ac5 != bd5 || acu != bdu || acb != bdb)
            faults << QStringLiteral("the DAC groups differ: A/C %1%2%3, B/D %4%5%6")
                          .arg(ac5)
                          .arg(acu)
                          .arg(acb)
                          .arg(bd5)
                          .arg(bdu)
                          .arg(bdb);
        if (acu == acb)
            faults << QStringLiteral("UNIPOLAR and BIPOLAR both %1").arg(acu ? "closed" : "open");
        if (ac5 != !(k & 2) || acb != !(k & 1))
            faults << QStringLiteral("range jumpers 5V %1, BIPOLAR %2 for list entry %3").arg(ac5).arg(acb).arg(entry);
    }

    void checkInversion(QStringList& faults) const
    {
        for (int bit : {1, 2, 5, 6}) {
            const QByteArray check = "InvertCheck" + QByteArray::number(bit);
            const QByteArray jumper = "InvertJumper" + QByteArray::number(bit);
            if (get<QCheckBox>(check.constData())->isChecked() != (state(jumper.constData()) == SetupCtrls::jsRight))
                faults << QStringLiteral("inversion bit %1: box and jumper differ").arg(bit);
        }
    }

    void checkX12(QStringList& faults) const
    {
        const SetupCtrls::TJumperState top = state("X12JumperTop"), bottom = state("X12JumperBot");
        const int entry = get<QComboBox>("X12Combo")->currentIndex();
        const SetupCtrls::TJumperState wanted = entry == 1 ? SetupCtrls::jsRight : SetupCtrls::jsLeft;
        if (top != wanted || bottom != wanted)
            faults << QStringLiteral("±12 V jumpers %1 and %2 for list entry %3").arg(top).arg(bottom).arg(entry);
    }

    // Rings of one group are lit exactly while the group's popup is visible, and look active
    // exactly while it is the active window; its menu item is checked exactly while that
    // popup is held and visible; a popup that is not held has the pointer on one of its
    // rings; a group never has two popups.
    void checkRings(QStringList& faults) const
    {
        const auto rings = m_board->findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly);
        QList<TPopupForm*> popups;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* popup = qobject_cast<TPopupForm*>(w))
                popups.append(popup);
        for (const TBoardHighlight* ring : rings) {
            const QList<TBoardHighlight*> group = ring->linkedHighlights();
            int windows = 0;
            bool visible = false, held = false, active = false, pointed = false;
            for (const TBoardHighlight* linked : group)
                pointed = pointed || linked->underMouse();
            for (const TPopupForm* popup : popups) {
                if (!group.contains(qobject_cast<TBoardHighlight*>(popup->parentWidget())))
                    continue;
                ++windows;
                visible = visible || popup->isVisible();
                held = held
                       || (popup->isVisible() && qobject_cast<TBoardHighlight*>(popup->parentWidget())->popupHeld());
                active = active || popup->isActiveWindow();
            }
            const QString name = ring->objectName();
            if (windows > 1)
                faults << QStringLiteral("%1: %2 popups for one group").arg(name).arg(windows);
            if (ring->lit() != visible)
                faults << QStringLiteral("%1 is %2 while its popup is %3")
                              .arg(name, ring->lit() ? "lit" : "dark", visible ? "visible" : "not visible");
            if (ring->popupActive() != active)
                faults << QStringLiteral("%1 looks %2 while its popup is %3")
                              .arg(name, ring->popupActive() ? "active" : "inactive", active ? "active" : "not active");
            if (visible && !held && !pointed)
                faults << QStringLiteral("%1: its popup is open, not held, and the pointer is on none of its rings")
                              .arg(name);
            if (const TMenuItem* item = menuItemOf(ring); !item)
                faults << QStringLiteral("%1 has no menu item").arg(name);
            else if (item->checkMark() != held)
                faults << QStringLiteral("%1: menu item %2 while the popup is %3")
                              .arg(name, item->checkMark() ? "checked" : "unchecked", held ? "held" : "not held");
        }
    }

    const TMenuItem* menuItemOf(const TBoardHighlight* ring) const
    {
        const QString caption = ring->highlightType() == SetupCtrls::htOptions ? QStringLiteral("&Options")
                                                                               : QStringLiteral("&Settings");
        const TMainMenu* menu = m_form.menu();
        for (int i = 0; i < menu->count(); ++i)
            if (menu->item(i)->caption() == caption)
                for (int j = 0; j < menu->item(i)->count(); ++j)
                    if (menu->item(i)->item(j)->caption() == ring->title())
                        return menu->item(i)->item(j);
        return nullptr;
    }

    TMainForm& m_form;
    QLineEdit* m_edit = nullptr;
    QLabel* m_feedback = nullptr;
    TBoardImage* m_board = nullptr;
    struct
    {
        QString closed, feedback;
    } m_lastAddress; // what the last text taken as an address showed
    QStringList m_textFaults;
    QPointer<TPopupForm> m_leaving;
    QStringList m_moveFaults;
};
