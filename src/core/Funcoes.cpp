#include "core/Funcoes.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/os/PasswordHash.h"
#include "platform/os/Paths.h"
#include "platform/os/ShellOpen.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>

#include <optional>

QString SqlTexto;
QString IdMembro;
QString IdCulto;
QString IdAcampamento;
QString IdTitulo;
QString IdCampanha;
QString IdEncJovem;
QString IdEnCasal;
QString IdEvangelismo;
QString IdRetiro;
QString IdAcampa;
QString IdVigilia;
QString IdVisita;
QString IdEvento;
QString IdMisSocial;
QString IdCampo;

// ---------------------------------------------------------------------------------------------------------
// Button state tags

void ButtonTag::set(QObject *buttonOrAction, int tag) { buttonOrAction->setProperty(Property, tag); }

int ButtonTag::of(const QObject *buttonOrAction)
{
    const QVariant v = buttonOrAction->property(Property);
    return v.isValid() ? v.toInt() : 0;
}

namespace {

bool isTagged(const QObject *o) { return o->property(ButtonTag::Property).isValid(); }

// A button of the screen itself: a push button or a tagged button whose window is the form. Buttons inside
// other windows (child dialogs, pop-ups) and the untagged tool buttons of composite widgets are not.
bool isScreenButton(const QAbstractButton *b, const QWidget *form)
{
    if (b->window() != form)
        return false;
    return isTagged(b) || qobject_cast<const QPushButton *>(b);
}

// An action belongs to the form when its parent widget is in the form's window.
bool isScreenAction(const QAction *a, const QWidget *form)
{
    const auto *owner = qobject_cast<const QWidget *>(a->parent());
    return isTagged(a) && owner && owner->window() == form;
}

template <typename Apply> void forEachTagged(QObject *root, const QWidget *form, Apply apply)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (isScreenButton(b, form) && isTagged(b))
            apply(static_cast<QObject *>(b), ButtonTag::of(b));
    for (QAction *a : root->findChildren<QAction *>())
        if (isScreenAction(a, form))
            apply(static_cast<QObject *>(a), ButtonTag::of(a));
}

void setEnabled(QObject *o, bool on)
{
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setEnabled(on);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(on);
}

void setVisible(QObject *o, bool on)
{
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setVisible(on);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setVisible(on);
}

} // namespace

void fControlButtons(bool Op, const QString &Frame) { fControlButtons(QApplication::activeWindow(), Op, Frame); }

void fControlButtons(QWidget *form, bool Op, const QString &Frame)
{
    if (!form)
        return;
    QObject *root = form;
    const bool inFrame = !Frame.isEmpty();
    if (inFrame) {
        root = form->findChild<QObject *>(Frame);
        if (!root)
            return;
    }
    forEachTagged(root, form, [&](QObject *o, int tag) {
        switch (tag) {
        case ButtonTag::EnabledBrowsing: setEnabled(o, Op); break;
        case ButtonTag::VisibleEditing: setVisible(o, !Op); break;
        case ButtonTag::EnabledEditing: setEnabled(o, !Op); break;
        case ButtonTag::VisibleBrowsing:
            if (!inFrame)
                setVisible(o, Op);
            break;
        default: break;
        }
    });
}

void fInvisivelButtons() { fInvisivelButtons(QApplication::activeWindow()); }

void fInvisivelButtons(QWidget *form)
{
    if (!form)
        return;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (isScreenButton(b, form))
            b->setVisible(false);
    for (QAction *a : form->findChildren<QAction *>())
        if (isScreenAction(a, form))
            a->setVisible(false);
}

void fVisivelButtons(const QList<QObject *> &Botoes, const QList<bool> &Visivel)
{
    const qsizetype n = qMin(Botoes.size(), Visivel.size());
    for (qsizetype i = 0; i < n; ++i)
        if (Botoes[i])
            setVisible(Botoes[i], Visivel[i]);
}

// ---------------------------------------------------------------------------------------------------------
// Codes

QString fZerosLeft(const QString &Str, quint16 Tam)
{
    if (Tam == 0)
        return {};
    return (QString(Tam, QLatin1Char('0')) + Str.trimmed()).right(Tam);
}

namespace {

// Table and column names go into the statement text; only plain identifiers are accepted.
void requireIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Nome de tabela ou campo inválido: ") + name);
}


QHash<QString, QList<std::pair<QString, QString>>> &sementes()
{
    static QHash<QString, QList<std::pair<QString, QString>>> s;
    return s;
}

qint64 greatestIn(Dataset *Qry, const QString &Coluna, const QString &Tab)
{
    Qry->close();
    Qry->clearParams();
    Qry->setSql(QStringLiteral("SELECT MAX(") + Coluna + QStringLiteral(") AS ") + Coluna);
    Qry->addSql(QStringLiteral("FROM ") + Tab);
    Qry->open();
    Field f = Qry->fieldByName(Coluna);
    const QString greatest = f.isNull() ? QString() : f.asString().trimmed();
    Qry->close();
    if (greatest.isEmpty())
        return 0;
    bool ok = false;
    const qint64 maior = greatest.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("O código \"%1\" da tabela %2 não é um número.").arg(greatest, Tab));
    return maior;
}

// The greatest code stored in the table, and in the columns that name its codes elsewhere (a scan of the
// whole tables: only to seed the issued-codes row).
qint64 greatestStored(Dataset *Qry, const QString &Chave, const QString &Tab)
{
    qint64 maior = greatestIn(Qry, Chave, Tab);
    const auto outras = sementes().value(Tab.toUpper() + QLatin1Char('.') + Chave.toUpper());
    for (const auto &[tabela, coluna] : outras)
        maior = qMax(maior, greatestIn(Qry, coluna, tabela));
    return maior;
}

QString nextCode(Dataset *Qry, Connection &c, const QString &Chave, const QString &Tab, int nInc, bool lZerosLeft)
{
    const TableInfo &info = c.tableInfo(Tab);
    const int width = lZerosLeft ? info.columns.value(Chave.toUpper()).charLength : 0;
    auto shown = [&](qint64 code) {
        const QString digits = QString::number(code);
        if (width > 0 && digits.size() > width)
            throw Error(QStringLiteral("Não há mais códigos disponíveis na tabela %1: o código %2 não cabe nos %3 dígitos do campo %4.")
                            .arg(Tab, digits)
                            .arg(width)
                            .arg(Chave));
        return width > 0 ? fZerosLeft(digits, quint16(width)) : digits;
    };

    // The issued-codes row holds the last code: the next one comes from it alone, so a new code costs the
    // same on a table of any size. Its update locks the row until the code's own transaction commits, which
    // keeps another PC waiting an instant for its turn.
    const QVariantMap key{{QStringLiteral("TABELA"), Tab.toUpper()}, {QStringLiteral("CAMPO"), Chave.toUpper()}};
    QVariantMap upd = key;
    upd.insert(QStringLiteral("INC"), nInc);
    const QVariant issued = c.scalar(QStringLiteral("UPDATE CODIGOS_EMITIDOS SET ULTIMO = ULTIMO + :INC "
                                                    "WHERE TABELA = :TABELA AND CAMPO = :CAMPO RETURNING ULTIMO"),
                                     upd);
    if (issued.isValid() && !issued.isNull()) {
        const qint64 next = issued.toLongLong();
        const QString code = shown(next);
        // A row stored with a code of its own (not issued here) may already hold it: seed again past the
        // greatest stored code. A key lookup, not a scan.
        const QVariant taken = c.scalar(QStringLiteral("SELECT 1 FROM ") + Tab + QStringLiteral(" WHERE ") + Chave +
                                            QStringLiteral(" = :C"),
                                        {{QStringLiteral("C"), width > 0 ? QVariant(code) : QVariant(next)}});
        if (!taken.isValid())
            return code;
        QVariantMap reseed = key;
        reseed.insert(QStringLiteral("ULTIMO"), qMax(next, greatestStored(Qry, Chave, Tab) + nInc));
        c.execute(QStringLiteral("UPDATE CODIGOS_EMITIDOS SET ULTIMO = :ULTIMO WHERE TABELA = :TABELA AND CAMPO = :CAMPO"),
                  reseed);
        return shown(reseed.value(QStringLiteral("ULTIMO")).toLongLong());
    }

    // No row yet: seeded once from the table.
    const qint64 next = greatestStored(Qry, Chave, Tab) + nInc;
    const QString code = shown(next);
    QVariantMap ins = key;
    ins.insert(QStringLiteral("ULTIMO"), next);
    c.execute(QStringLiteral("INSERT INTO CODIGOS_EMITIDOS (TABELA, CAMPO, ULTIMO) VALUES (:TABELA, :CAMPO, :ULTIMO)"), ins);
    return code;
}

} // namespace

void fCodSementes(const QString &Chave, const QString &Tab, const QList<std::pair<QString, QString>> &TabelasColunas)
{
    requireIdentifier(Chave);
    requireIdentifier(Tab);
    for (const auto &[tabela, coluna] : TabelasColunas) {
        requireIdentifier(tabela);
        requireIdentifier(coluna);
    }
    sementes().insert(Tab.toUpper() + QLatin1Char('.') + Chave.toUpper(), TabelasColunas);
}

// Another PC taking a code at the same moment: the engine makes one of us wait or fail; try again.
bool isConcurrencyConflict(const DbError &e)
{
    switch (e.gdsCode()) {
    case 335544336: // deadlock / update conflict
    case 335544345: // lock conflict
    case 335544451: // update conflicts with concurrent update
    case 335544510: // lock time-out
    case 335544665: // unique key violation (two first codes of a key at once)
    case 335544349: // duplicate value in a unique index
        return true;
    default:
        return false;
    }
}

QString fCodDefault(Dataset *Qry, const QString &Chave, const QString &Tab, int nInc, bool lZerosLeft)
{
    requireIdentifier(Chave);
    requireIdentifier(Tab);
    Connection *c = Qry->connection();
    if (!c)
        throw Error(QStringLiteral("Consulta sem conexão"));
    // The code is taken in a short transaction of its own, also inside a save's: the counter row is then
    // held for an instant, never until that save ends, so saves of other records on other PCs neither wait
    // for it nor fail on it. A code whose save fails stays unused, as one whose row was deleted.
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tra(*c, Transaction::Beside::Yes);
            const QString code = nextCode(Qry, *c, Chave, Tab, nInc, lZerosLeft);
            tra.commit();
            return code;
        } catch (const DbError &e) {
            Qry->close();
            if (attempt >= 30 || !isConcurrencyConflict(e))
                throw;
            QThread::msleep(20 * attempt);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Access

int AcessarForm(Dataset *Qry_Rotina, const QString &CodUsuario, const QString &CodTela)
{
    if (CodUsuario == QLatin1String("00000"))
        return 0;
    Qry_Rotina->close();
    Qry_Rotina->clearParams();
    Qry_Rotina->setSql(QStringLiteral("SELECT * FROM USUARIOACESS"));
    Qry_Rotina->addSql(QStringLiteral("WHERE CDUSUARIO = :CDUSUARIO AND CODTELA = :CODTELA"));
    Qry_Rotina->setParam(QStringLiteral("CDUSUARIO"), CodUsuario);
    Qry_Rotina->setParam(QStringLiteral("CODTELA"), CodTela);
    Qry_Rotina->open();
    if (Qry_Rotina->isEmpty())
        return 2;
    const QString acesso = Qry_Rotina->fieldByName(QStringLiteral("ACESSO")).asString().trimmed();
    bool ok = false;
    const int level = acesso.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("O nível de acesso \"%1\" do usuário %2 na tela %3 não é um número.")
                        .arg(acesso, CodUsuario, CodTela));
    return level;
}

void SetCamposSetEstComp(const QList<Dataset *> &Qrys, const QList<QWidget *> &Componentes)
{
    for (Dataset *q : Qrys) {
        if (!q)
            continue;
        for (int i = 0; i < q->fieldCount(); ++i)
            q->setFieldReadOnly(q->fieldInfo(i).name, !q->isFieldReadOnly(i));
    }
    for (QWidget *w : Componentes)
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(!edit->isReadOnly());
}

// ---------------------------------------------------------------------------------------------------------
// Text encoding and passwords

namespace {
// Printable ASCII moves within printable ASCII by a shift that depends on the position; anything else stays.
constexpr char16_t First = 0x20;
constexpr int Span = 95;
int shiftAt(qsizetype position) { return int((position * 7 + 13) % 31) + 1; }
} // namespace

QString fConverter(const QString &Senha, bool lUpperCase)
{
    QString s = lUpperCase ? Senha.toUpper() : Senha;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u >= First && u < First + Span)
            s[i] = QChar(char16_t(First + (u - First + shiftAt(i + 1)) % Span));
    }
    return s;
}

QString fDesConverter(const QString &Senha)
{
    QString s = Senha;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u >= First && u < First + Span)
            s[i] = QChar(char16_t(First + (u - First - shiftAt(i + 1) + Span) % Span));
    }
    return s;
}

QString fSenhaHash(const QString &Senha) { return PasswordHash::hash(Senha); }

bool fSenhaConfere(const QString &Senha, const QString &Armazenada) { return PasswordHash::verify(Senha, Armazenada); }

QString fWindowsDirectory()
{
    QString folder = QDir::cleanPath(Paths::settingsFolder());
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

// ---------------------------------------------------------------------------------------------------------
// Tax numbers

namespace {

QString digitsOf(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

int checkDigit(const QString &digits, const QList<int> &weights)
{
    int sum = 0;
    for (qsizetype i = 0; i < weights.size(); ++i)
        sum += digits[i].digitValue() * weights[i];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

bool isValidCpf(const QString &digits11)
{
    const int d1 = checkDigit(digits11, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = checkDigit(digits11.left(9) + QString::number(d1), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return digits11[9].digitValue() == d1 && digits11[10].digitValue() == d2;
}

bool isValidCnpj(const QString &digits14)
{
    const QString base = digits14.left(12);
    const int d1 = checkDigit(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = checkDigit(base + QString::number(d1), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return digits14 == base + QString::number(d1) + QString::number(d2);
}

// A CPF may be typed without its leading zeros; a longer number is never a CPF.
bool looksLikeCpf(const QString &digits) { return digits.size() <= 11 && isValidCpf(digits.rightJustified(11, QLatin1Char('0'))); }

[[noreturn]] void invalidNumber() { throw Error(QStringLiteral("Este CPF/CGC não é válido")); }

} // namespace

bool fValidCNPF(const QString &Numero)
{
    if (Numero.isEmpty())
        return true;
    const QString d = digitsOf(Numero);
    if (d.isEmpty())
        return false;
    if (looksLikeCpf(d))
        return true;
    return fValidCNPJ(Numero);
}

bool fValidCNPJ(const QString &Numero)
{
    if (Numero.isEmpty())
        return true;
    const QString d = digitsOf(Numero);
    if (d.isEmpty())
        return false;
    if (d.size() > 14 || !isValidCnpj(d.rightJustified(14, QLatin1Char('0'))))
        invalidNumber();
    return true;
}

QString FormataCGCCPF(const QString &Numero)
{
    const QString d = digitsOf(Numero);
    if (d.isEmpty() || d.size() > 14)
        return {};
    // The form follows what the number is, so a number the checks accept is never stored empty.
    if (d.size() == 11 || looksLikeCpf(d)) {
        const QString c = d.rightJustified(11, QLatin1Char('0'));
        return c.mid(0, 3) + '.' + c.mid(3, 3) + '.' + c.mid(6, 3) + '-' + c.mid(9, 2);
    }
    if (d.size() != 14 && !isValidCnpj(d.rightJustified(14, QLatin1Char('0'))))
        return {};
    const QString c = d.rightJustified(14, QLatin1Char('0'));
    return c.mid(0, 2) + '.' + c.mid(2, 3) + '.' + c.mid(5, 3) + '/' + c.mid(8, 4) + '-' + c.mid(12, 2);
}

int StrIndex(const QString &Texto, const QStringList &Lista)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (qsizetype i = 0; i < Lista.size(); ++i)
        if (collator.compare(Texto, Lista[i]) == 0)
            return int(i + 1);
    return -1;
}

// ---------------------------------------------------------------------------------------------------------
// Amounts in words

QString fExtInt999(int Valor)
{
    static const char *const hundreds[] = {"",           "Cento",      "Duzentos", "Trezentos",
                                           "Quatrocentos", "Quinhentos", "Seiscentos", "Setecentos",
                                           "Oitocentos", "Novecentos"};
    static const char *const tens[] = {"", "", "Vinte", "Trinta", "Quarenta", "Cinqüenta", "Sessenta",
                                       "Setenta", "Oitenta", "Noventa"};
    static const char *const units[] = {"",      "Um",     "Dois",     "Três",     "Quatro",    "Cinco",  "Seis",
                                        "Sete",  "Oito",   "Nove",     "Dez",      "Onze",      "Doze",   "Treze",
                                        "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
    if (Valor <= 0 || Valor > 999)
        return {};
    if (Valor == 100)
        return QStringLiteral("Cem");
    QString text;
    const auto join = [&](const char *word) {
        if (!text.isEmpty())
            text += QStringLiteral(" e ");
        text += QString::fromUtf8(word);
    };
    int rest = Valor;
    if (rest >= 100) {
        join(hundreds[rest / 100]);
        rest %= 100;
    }
    if (rest > 19) {
        join(tens[rest / 10]);
        rest %= 10;
    }
    if (rest > 0)
        join(units[rest]);
    return text;
}

namespace {

struct Group
{
    const char *singular;
    const char *plural;
};

const Group groups[] = {{"Trilhão", "Trilhões"}, {"Bilhão", "Bilhões"}, {"Milhão", "Milhões"},
                        {"Mil", "Mil"},          {"Real", "Reais"},     {"Centavo", "Centavos"}};
constexpr int ThousandGroup = 3;
constexpr int RealGroup = 4;
constexpr int CentsGroup = 5;

bool isMillionClass(int group) { return group < ThousandGroup; }

struct Counted
{
    int group;
    QString words, name, joiner;
};

QString wordsOfPositive(Decimal valor)
{
    // 15 integer digits and 2 of cents, read in groups of three (two for the cents).
    const int64_t cents = valor.roundedToCents().raw() / (Decimal::Scale / 100);
    const int64_t whole = cents / 100;
    int value[6];
    int64_t w = whole;
    for (int g = RealGroup; g >= 0; --g) {
        value[g] = int(w % 1000);
        w /= 1000;
    }
    value[CentsGroup] = int(cents % 100);

    QList<Counted> counted;
    bool higherBefore = false;
    for (int g = 0; g < 6; ++g) {
        if (value[g] <= 0)
            continue;
        Counted c{g, fExtInt999(value[g]), {}, {}};
        const bool plural = value[g] != 1 || (g == RealGroup && higherBefore);
        c.name = QString::fromUtf8(plural ? groups[g].plural : groups[g].singular);
        if (g != CentsGroup)
            c.joiner = value[g + 1] > 0 ? QStringLiteral("e") : QStringLiteral(",");
        if (g < RealGroup)
            higherBefore = true;
        counted.append(c);
    }
    if (counted.isEmpty())
        return QStringLiteral("Zero Reais.");

    // A whole amount whose units group is empty still names the currency after its last group:
    // "Um Mil Reais", "Um Milhão de Reais".
    const auto currencyAfter = [](int group) {
        return group == ThousandGroup ? QStringLiteral("Reais") : QStringLiteral("de Reais");
    };
    if (counted.size() == 1) {
        Counted &only = counted.first();
        if (only.group == ThousandGroup || isMillionClass(only.group))
            only.joiner = currencyAfter(only.group) + QLatin1Char('.');
    } else {
        Counted &prev = counted[counted.size() - 2];
        Counted &last = counted.last();
        if (last.group == CentsGroup) {
            if (prev.group == ThousandGroup || isMillionClass(prev.group))
                prev.joiner = currencyAfter(prev.group);
            if (prev.joiner.trimmed() != QLatin1String("e"))
                prev.joiner += QStringLiteral(" e");
        } else {
            if (isMillionClass(prev.group))
                prev.joiner = QStringLiteral("e");
            if (last.group == ThousandGroup || isMillionClass(last.group))
                last.joiner = currencyAfter(last.group);
        }
    }

    QString text;
    const auto put = [&](const QString &piece) {
        const QString p = piece.trimmed();
        if (p.isEmpty())
            return;
        // A comma sticks to the word before it.
        if (!text.isEmpty() && !p.startsWith(QLatin1Char(',')))
            text += QLatin1Char(' ');
        text += p;
    };
    for (const Counted &c : counted) {
        put(c.words);
        put(c.name);
        put(c.joiner);
    }
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

} // namespace

QString fExtenso(Decimal Valor)
{
    // An expense whose deductions exceed its costs has a negative amount to pay: it is worded too.
    if (Valor < Decimal())
        return QStringLiteral("Menos ") + wordsOfPositive(-Valor);
    return wordsOfPositive(Valor);
}

// ---------------------------------------------------------------------------------------------------------
// Elapsed time

QString CalculaIdade(const QDateTime &DataIni, const QDateTime &DataFim)
{
    QDate from = DataIni.date();
    QDate to = DataFim.date();
    if (!from.isValid() || !to.isValid())
        return {};
    if (to < from)
        std::swap(from, to);
    // Whole calendar months first, then the days left after them.
    int months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    while (months > 0 && from.addMonths(months) > to)
        --months;
    const qint64 days = from.addMonths(months).daysTo(to);
    const int years = months / 12;
    months %= 12;

    QStringList parts;
    if (years > 0)
        parts << (years == 1 ? QStringLiteral("1 ano") : QStringLiteral("%1 anos").arg(years));
    if (months > 0)
        parts << (months == 1 ? QStringLiteral("1 mês") : QStringLiteral("%1 meses").arg(months));
    if (days > 0)
        parts << (days == 1 ? QStringLiteral("1 dia") : QStringLiteral("%1 dias").arg(days));
    return parts.join(QLatin1Char(' '));
}

bool ExisteMembro(Dataset *Qry)
{
    Qry->close();
    Qry->clearParams();
    Qry->setSql(QStringLiteral("SELECT First(1) * FROM CADMEMBRO"));
    Qry->open();
    return Qry->isEmpty();
}

void AbreArquivoSalvo(const QString &arquivo)
{
    // Without a program for the type the desktop gives up, maybe only later: the user hears of it.
    ShellOpen::open(arquivo, [arquivo] {
        Dialogs::warning(QStringLiteral("Abrir Arquivo"),
                         QStringLiteral("Não há programa definido neste computador para abrir arquivos %1.\n"
                                        "O arquivo foi gravado em %2.")
                             .arg(QFileInfo(arquivo).suffix().toUpper(), QDir::toNativeSeparators(arquivo)));
    });
}
