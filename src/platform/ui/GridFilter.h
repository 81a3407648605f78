#pragma once
// A condition typed into a list grid's filter row, translated into a test on the dataset's rows:
// "texto" contains, "a*b" like, "=x", "<>x", ">x", ">=x", "<x", "<=x", "a..b" between, "a;b;c" in.
#include "platform/ui/GridColumn.h"

#include <QRegularExpression>
#include <QVariant>
#include <QVector>

class GridCondition
{
public:
    enum class Op { None, Contains, Like, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Between, In };

    GridCondition() = default;
    static GridCondition parse(const QString &text, ValueType type);

    Op op() const { return m_op; }
    bool isActive() const { return m_op != Op::None; }
    // A condition whose operand cannot be read as the column's type (a date column given "abc") matches nothing.
    bool isValid() const { return m_valid; }
    QString text() const { return m_text; }
    // value: the dataset's value; display: the text the grid shows for it.
    bool matches(const QVariant &value, const QString &display) const;
    // "[Caption] contém 'x'" and the like, for the filter box.
    QString description(const QString &caption) const;

    // Lower case without accents: "José" and "jose" are the same to a filter.
    static QString folded(const QString &text);

private:
    struct Operand { QString text; QVariant typed; };
    Operand operand(const QString &text) const;
    int compare(const QVariant &value, const QString &display, const Operand &with) const;

    Op m_op = Op::None;
    ValueType m_type = ValueType::String;
    QString m_text;
    QVector<Operand> m_operands;
    QRegularExpression m_like;
    bool m_valid = true;
};
