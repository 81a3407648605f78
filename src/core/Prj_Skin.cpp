/*
 * Keeps a fixed catalogue of twenty named colour schemes, each turned into a QPalette, plus a set
 * of names registered when the application starts. SkinPaleta finds a scheme by the name's
 * position in SkinNames. The three Aplica functions decide, from a name and sometimes an "S"
 * switch, whether to set that palette on a widget or on all tooltips. Every lookup goes through
 * the registration set, so after UnregisterPainters each name falls back to the application
 * palette and the apply functions return false.
 */
#include "core/Prj_Skin.h"

#include <QApplication>
#include <QColor>
#include <QSet>
#include <QToolTip>
#include <QWidget>
#include <iterator>

// Position matters: SkinPaleta uses a name's index here as the row of cores, so both lists must
// stay in the same order.
const QStringList SkinNames{
    "MySkin_LiquidSky",   "MySkin_Blue",           "MySkin_Caramel",        "MySkin_Office2007Green",
    "MySkin_Summer2008",  "MySkin_Office2007Pink", "MySkin_iMaginary",      "MySkin_GlassOceans",
    "MySkin_LondonLiquidSky", "MySkin_MoneyTwins", "MySkin_Stardust",       "MySkin_Metropolis",
    "MySkin_Office2007Blue", "MySkin_Seven",       "MySkin_TheAsphaltWorld", "MySkin_VS2010",
    "MySkin_Coffee",      "MySkin_Springtime",     "MySkin_Valentine",      "MySkin_DarkSide"};

namespace {

// Window, base (editors and grids), text, button and highlight colours of each skin, in catalogue order.
struct Cores
{
    // Each field is a colour string that the QColor constructor parses in paleta.
    const char *janela, *base, *texto, *botao, *destaque;
};
constexpr Cores cores[] = {
    {"#dbe9f7", "#ffffff", "#10284a", "#c6dcf2", "#3d7cc9"}, // LiquidSky
    {"#d5e2f2", "#ffffff", "#15325c", "#bcd0ea", "#2f66b3"}, // Blue
    {"#efe2c8", "#fffaf0", "#4a3418", "#e2cfa6", "#b07a2a"}, // Caramel
    {"#dfeedd", "#ffffff", "#1f3d1c", "#c9e2c4", "#4c9a40"}, // Office2007Green
    {"#f5efd9", "#fffdf5", "#4a3f16", "#eadfb5", "#d39a1c"}, // Summer2008
    {"#f6dfe8", "#ffffff", "#55203a", "#efc6d6", "#c2457a"}, // Office2007Pink
    {"#eeeeee", "#ffffff", "#202020", "#dedede", "#4f8fd6"}, // iMaginary
    {"#cfe6ec", "#f7fcfd", "#123a45", "#b5d8e1", "#1f8aa6"}, // GlassOceans
    {"#d0dbe6", "#ffffff", "#1a2a3a", "#b8c9da", "#40709f"}, // LondonLiquidSky
    {"#d6e4f0", "#ffffff", "#1c3650", "#bed3e6", "#5a8fc2"}, // MoneyTwins
    {"#e4e0ec", "#fbfaff", "#2c2440", "#d2cbe0", "#7a5fb0"}, // Stardust
    {"#f2f2f2", "#ffffff", "#1b1b1b", "#e3e3e3", "#0072c6"}, // Metropolis
    {"#c9daf0", "#ffffff", "#14305a", "#aec7e8", "#356bbf"}, // Office2007Blue
    {"#e8eef6", "#ffffff", "#1e2b3a", "#d5e0ee", "#3b8ad9"}, // Seven
    {"#d9d9d6", "#f4f4f1", "#2b2b28", "#c4c4bf", "#6b6b62"}, // TheAsphaltWorld
    {"#c9d3e6", "#ffffff", "#1a2233", "#b0bed8", "#3c5a99"}, // VS2010
    {"#e6d7c3", "#fbf6ef", "#3e2a17", "#d5c0a3", "#7b4f27"}, // Coffee
    {"#e3f1d8", "#fdfff9", "#2c4318", "#cfe6bd", "#6fae3a"}, // Springtime
    {"#f7d9dc", "#fff7f8", "#5a1621", "#f0bfc5", "#c8283e"}, // Valentine
    {"#353535", "#252525", "#e6e6e6", "#454545", "#2a82da"}, // DarkSide
};
// This fixes the table at twenty rows, so adding or dropping a row fails to compile; it does not
// check SkinNames, whose length must match by hand.
static_assert(std::size(cores) == 20);

// A function-local static is built on first use, so it already exists when the startup function
// inserts into it.
QSet<QString> &registrados()
{
    static QSet<QString> nomes;
    return nomes;
}

QPalette paleta(const Cores &c)
{
    const QColor janela(c.janela), base(c.base), texto(c.texto), botao(c.botao), destaque(c.destaque);
    QPalette p;
    p.setColor(QPalette::Window, janela);
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Base, base);
    // Alternate rows come from the base colour: for a light window (lightness above 128),
    // darker(104) divides its value by 1.04; for a dark window, lighter(120) multiplies it by 1.2.
    p.setColor(QPalette::AlternateBase, janela.lightness() > 128 ? base.darker(104) : base.lighter(120));
    p.setColor(QPalette::Text, texto);
    p.setColor(QPalette::Button, botao);
    p.setColor(QPalette::ButtonText, texto);
    p.setColor(QPalette::Highlight, destaque);
    p.setColor(QPalette::HighlightedText, QColor(Qt::white));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, texto);
    // The placeholder text keeps the text colour's RGB values at alpha 128, about half opaque.
    p.setColor(QPalette::PlaceholderText, QColor(texto.red(), texto.green(), texto.blue(), 128));
    p.setColor(QPalette::Link, destaque);
    // Disabled captions stay readable on the buttons and boxes of dark skins too.
    const QColor apagado = janela.lightness() > 128 ? janela.darker(150) : janela.lighter(250);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, apagado);
    return p;
}

// Returns false without touching the widget for a null widget or an unregistered name; otherwise
// it also stores the name in the widget's "skin" property.
bool aplica(QWidget *tela, const QString &nome)
{
    if (!tela || !SkinRegistrado(nome))
        return false;
    tela->setPalette(SkinPaleta(nome));
    tela->setProperty("skin", nome);
    return true;
}

} // namespace

// The set ignores duplicates, so running this again after the startup call changes nothing.
void RegisterPainters()
{
    for (const QString &nome : SkinNames)
        registrados().insert(nome);
}

void UnregisterPainters() { registrados().clear(); }

// Qt runs RegisterPainters when the QCoreApplication is constructed, so every catalogue name is
// registered before any screen applies a skin.
Q_COREAPP_STARTUP_FUNCTION(RegisterPainters)

bool SkinRegistrado(const QString &Nome) { return registrados().contains(Nome); }

// For example, "MySkin_Blue" gives row 1 of cores, while a misspelled or unregistered name gives
// QApplication::palette() unchanged.
QPalette SkinPaleta(const QString &Nome)
{
    const int i = SkinNames.indexOf(Nome);
    if (i < 0 || !SkinRegistrado(Nome))
        return QApplication::palette();
    return paleta(cores[i]);
}

bool AplicaSkin(QWidget *Tela, const QString &Skin_Uso, const QString &UsaSkin)
{
    // The switch must be exactly "S": "s", "N" or an empty switch all return false without
    // applying anything.
    if (Skin_Uso.isEmpty() || UsaSkin != QLatin1String("S"))
        return false;
    return aplica(Tela, Skin_Uso);
}

// The switch only turns the native look off, which the program never uses: the name decides.
bool AplicaSkinSeparado(QWidget *Tela, const QString &Skin_Uso, const QString &)
{
    // The third parameter is ignored; only an empty name or an unregistered one stops the skin.
    return !Skin_Uso.isEmpty() && aplica(Tela, Skin_Uso);
}

bool AplicaSkinDicas(const QString &Skin_Uso, const QString &UsaSkin)
{
    if (Skin_Uso.isEmpty() || UsaSkin != QLatin1String("S") || !SkinRegistrado(Skin_Uso))
        return false;
    // QToolTip::setPalette is process-wide, so the palette reaches every tooltip, not just one
    // window's.
    QToolTip::setPalette(SkinPaleta(Skin_Uso));
    return true;
}
