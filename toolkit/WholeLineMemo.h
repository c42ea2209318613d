#pragma once
// A read-only memo whose text area ends after its last whole line, so no line is shown cut
// at the bottom edge, whatever the font, the memo's height and how far it is scrolled. The
// few pixels below the last whole line are left blank in the memo's background colour.

#include <QPlainTextEdit>

class TWholeLineMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TWholeLineMemo(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitToLines();

    bool m_fitting = false;
};
