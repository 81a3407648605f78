#pragma once
// The small editors that the record editor puts into its cells where Qt has no fitting widget: dates and
// whole numbers that may be empty, long text with a maximum length, the check list that stores its ticked
// items as one text, and a picture; and the check of a typed amount.
#include <QByteArray>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <algorithm>

class QCalendarWidget;
class QListWidget;

class Decimal;

// An amount typed into an editor that shows `places` decimals. One not made of the digits 0 to 9, or with
// more decimals than the editor shows, is refused with an Error for the user rather than rounded.
Decimal typedAmount(const QString &text, int places = 2);

// dd/MM/yyyy, empty allowed; a calendar drops down from its button.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    void setDate(const QDate &date);
    QDate date() const; // invalid when empty or not a date
    void showCalendar();
    QCalendarWidget *calendar() const { return m_calendar; }

Q_SIGNALS:
    void datePicked();

private:
    QWidget *m_popup;
    QCalendarWidget *m_calendar;
};

// Long text that, like a line edit with a maximum length, keeps no more than maxLength characters (0: no
// limit): what is typed, pasted or dropped beyond it is cut where the limit falls.
class MemoEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoEdit(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}
    void setMaxLength(int characters) { m_max = std::max(0, characters); }
    int maxLength() const { return m_max; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int room() const; // characters that may still come in, in place of the selection
    QString fitted(const QString &text) const;
    int m_max = 0;
};

// A whole number, empty allowed; Up and Down step it.
class IntegerEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit IntegerEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void step(int by);
};

// Ticked items of a fixed list, shown joined by "-" ("Nenhum Selecionado" when none) and stored as
// ";" followed by, for each ticked item in list order, its length, ":" and its text (";6:Pastor6:Músico"), or,
// when it stores indexes, ";" followed by the numbers of the ticked items joined by commas (";1,3").
class CheckListEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CheckListEdit(QWidget *parent = nullptr);
    void setItems(const QStringList &items);
    void setStoresIndexes(bool indexes) { m_indexes = indexes; }
    QStringList items() const { return m_items; }
    void setStoredValue(const QString &stored);
    QString storedValue() const;
    void setTicked(const QStringList &ticked);
    QStringList ticked() const { return m_ticked; }
    void setEditable(bool editable);
    void showList();

    static QString encode(const QStringList &ticked);
    static QStringList decode(const QString &stored);
    static QString displayText(const QStringList &ticked);
    static QString encodeIndexes(const QStringList &ticked, const QStringList &items);
    static QStringList decodeIndexes(const QString &stored, const QStringList &items);

Q_SIGNALS:
    void changed();

private:
    void refreshText();
    QStringList m_items, m_ticked;
    bool m_editable = false;
    bool m_indexes = false;
    QWidget *m_popup;
    QListWidget *m_list;
};

// An image kept as bytes; a double-click while editable asks for a picture file.
class PictureCell : public QLabel
{
    Q_OBJECT
public:
    explicit PictureCell(QWidget *parent = nullptr);
    void setBytes(const QByteArray &bytes);
    QByteArray bytes() const { return m_bytes; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    // Loads a file; a file that is not a picture is refused with an error.
    void loadFile(const QString &path);

Q_SIGNALS:
    void changed();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    QByteArray m_bytes;
    bool m_editable = false;
};
