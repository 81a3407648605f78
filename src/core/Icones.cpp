/*
 * Gives actions and buttons their pictures from one table that maps an object name, or a name
 * prefix ending in '*', to a freedesktop icon name. The table is split once into exact names and
 * prefixes, and nome resolves a name against that index. icone turns the icon name into a picture
 * from the current theme. usarTema picks that theme and the folders it is searched in. aplicar
 * walks a widget tree and sets the picture on each button it can resolve.
 */
#include "core/Icones.h"

#include <QAbstractButton>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

namespace {

// One row of the table; both members point to string literals, read as Latin-1 when the index is
// built.
struct Linha
{
    const char *objeto; // a name, or a prefix ending in '*'
    const char *icone;
};

// Exact rows win over prefix rows whatever their order: "Act_Recibos" gets "text-x-generic"
// although "Act_R*" also matches it, and "Btn_NovoJogo" gets "view-refresh" rather than the
// "Btn_Novo" picture. Several names may share one icon.
const Linha Tabela[] = {
    // Main window actions.
    {"Act_Membros", "system-users"},              {"Act_Cultos", "start-here"},
    {"Act_Campanha", "emblem-important"},         {"Act_Pregacao", "audio-input-microphone"},
    {"Act_Testmunho", "face-smile"},              {"Act_EncCasal", "face-kiss"},
    {"Act_EncJovem", "face-grin"},                {"Act_EncEvang", "internet-group-chat"},
    {"Act_Vigilias", "weather-clear-night"},      {"Act_Retiro", "weather-few-clouds"},
    {"Act_Acampto", "weather-clear"},             {"Act_Evangelismo", "internet-group-chat"},
    {"Act_Visitas", "go-home"},                   {"Act_VisitaAtalho", "go-home"},
    {"Act_PediOracao", "face-angel"},             {"Act_MisSocial", "network-workgroup"},
    {"Act_MisSaude", "emblem-favorite"},          {"Act_MisPaz", "face-smile-big"},
    {"Act_ObrasDiv", "applications-other"},       {"Act_Ebd", "x-office-document"},
    {"Act_GestCelula", "network-workgroup"},      {"Act_Reunioes", "x-office-presentation"},
    {"Act_Eventos", "x-office-calendar"},         {"Act_Tarefas", "edit-select-all"},
    {"Act_Contatos", "x-office-address-book"},    {"Act_ContatAtalhos", "x-office-address-book"},
    {"Act_Agenda", "office-calendar"},            {"Act_AgendaAtalho", "office-calendar"},
    {"Act_Lembretes", "appointment-new"},         {"Act_LembAtalho", "appointment-new"},
    {"Act_Dizimos", "x-office-spreadsheet"},      {"Act_Ofertas", "x-office-spreadsheet"},
    {"Act_Doacoes", "x-office-spreadsheet"},      {"Act_Arrecadcao", "x-office-spreadsheet"},
    {"Act_OutReceitas", "x-office-spreadsheet"},  {"Act_Recibos", "text-x-generic"},
    {"Act_Repasses", "mail-forward"},             {"Act_Faturamento", "x-office-spreadsheet"},
    {"Act_FluxoCaixa", "view-refresh"},           {"Act_SaldoCaixa", "x-office-spreadsheet-template"},
    {"Act_CtsPagar", "mail-attachment"},          {"Act_Gastos", "package-x-generic"},
    {"Act_Bancos", "network-server"},             {"Act_Usuarios", "system-config-users"},
    {"Act_Visualizador", "system-search"},        {"Act_Parametros", "preferences-system"},
    {"Act_ManutBD", "utilities-terminal"},
    {"Act_Cres*", "x-office-presentation"},       {"Act_CtsPag", "x-office-presentation"},
    {"Act_G*", "x-office-presentation"},          // the charts: Act_GGastos, Act_GRepasses...
    {"Act_R*", "document-print-preview"},         // the reports: Act_RMembros, Act_RDizimos...
    {"Act_Ficha*", "document-print-preview"},     {"Act_CarteMembro", "contact-new"},
    {"Act_Biblia", "x-office-document"},          {"Act_NumBiblia", "text-x-generic"},
    {"Act_Parabolas", "text-x-generic"},          {"Act_Milagres", "text-x-generic"},
    {"Act_Oracoes", "text-x-generic"},            {"Act_Religioes", "text-x-generic"},
    {"Act_Forca", "applications-games"},          {"Act_JogoAtalho", "applications-games"},
    {"Act_Editor", "accessories-text-editor"},    {"Act_EditorAtalho", "accessories-text-editor"},
    {"Act_Excel", "x-office-spreadsheet"},        {"Act_Pdf", "x-office-document"},
    {"Act_DataHora", "x-office-calendar"},        {"Act_DtHoraAtalho", "x-office-calendar"},
    {"Act_InfoSys", "computer"},                  {"Act_InfCompAtalho", "computer"},
    {"Act_UsoVoz", "audio-volume-high"},          {"Act_ContSuporte", "internet-mail"},
    {"Act_ContSupAtalho", "internet-mail"},       {"Act_SobreSis", "dialog-information"},
    {"Act_Ajuda", "help-browser"},                {"Act_AjudaAtalho", "help-browser"},
    {"Act_Calculadora", "accessories-calculator"}, {"Act_CalcAtalho", "accessories-calculator"},
    {"Act_Expandir", "go-down"},                  {"Act_Recolher", "go-up"},
    {"Act_PaParede", "preferences-desktop-wallpaper"}, {"Act_Salmo121", "preferences-desktop-wallpaper"},
    {"Act_Mateus4", "preferences-desktop-wallpaper"},  {"Act_Leao", "preferences-desktop-wallpaper"},
    {"Act_Joao8", "preferences-desktop-wallpaper"},    {"Act_BuscaPap", "image-x-generic"},
    {"Act_CopiaSeg", "media-floppy"},             {"Act_RestCopiaSegu", "view-refresh"},
    {"Act_Sair", "system-log-out"},               {"Act_SairAtalho", "system-log-out"},

    // Buttons, by what their names start with.
    {"Btn_Inc*", "list-add"},                     {"Btn_Novo", "document-new"},
    {"Btn_NovoJogo", "view-refresh"},             {"Btn_Alt*", "document-properties"},
    {"Btn_Apg*", "edit-delete"},                  {"Btn_Apag*", "edit-delete"},
    {"Btn_Del*", "edit-delete"},                  {"Btn_Grv*", "document-save"},
    {"Btn_Grav*", "document-save"},               {"Btn_Salvar", "document-save"},
    {"Btn_SalvarComo", "document-save-as"},       {"Btn_Canc*", "process-stop"},
    {"Btn_AvisCanc", "process-stop"},             {"Btn_Cancelar", "process-stop"},
    {"Btn_Ouv*", "audio-volume-high"},            {"Btn_Fech*", "process-stop"},
    {"Btn_Fch*", "process-stop"},                 {"Btn_BFecha", "process-stop"},
    {"Btn_Sair", "system-log-out"},               {"Btn_Imp*", "document-print"},
    {"Btn_Exp*", "document-save-as"},             {"Btn_Cep*", "system-search"},
    {"Btn_Buscar", "system-search"},              {"Btn_BPro", "edit-find"},
    {"Btn_Ver*", "edit-find"},                    {"Btn_Visual", "view-fullscreen"},
    {"Btn_MudarGrade", "view-refresh"},           {"Btn_Ok", "media-playback-start"},
    {"Btn_OK", "media-playback-start"},           {"Btn_BOk", "media-playback-start"},
    {"Btn_CadIgreja", "go-home"},                 {"Btn_Senha", "system-lock-screen"},
    {"Btn_Primeiro", "go-first"},                 {"Btn_Anterior", "go-previous"},
    {"Btn_Proximo", "go-next"},                   {"Btn_Ultimo", "go-last"},
    {"Btn_GrupoProximo", "go-next"},              {"Btn_GrupoAnterior", "go-previous"},
    {"Btn_ZoomMais", "list-add"},                 {"Btn_ZoomMenos", "list-remove"},
    {"Btn_PorceIn", "list-add"},                  {"Btn_PorceOut", "list-remove"},
    {"Btn_Abrir", "document-open"},               {"Btn_Slide", "x-office-presentation"},
    {"Btn_Miniaturas", "image-x-generic"},        {"Btn_Reproducao", "media-playback-start"},
    {"Btn_TelaInt", "view-fullscreen"},           {"Btn_TestVeloci", "media-playback-start"},
    {"Btn_LimpaFiltro", "edit-clear"},            {"Btn_Filtro", "edit-find"},
    {"Btn_IrRegistro", "go-jump"},                {"Btn_Replica*", "edit-copy"},
    {"Btn_RepassarAcessos", "edit-copy"},         {"Btn_Parcelar", "edit-cut"},
    {"Btn_Baixa*", "go-bottom"},                  {"Btn_Contato", "x-office-address-book"},
    {"Btn_CertBatismo", "document-print"},        {"Btn_Carteira", "contact-new"},
    {"Btn_SelMembros", "system-users"},           {"Btn_FotoLogo", "image-x-generic"},
    {"Btn_Fonte", "preferences-desktop-font"},    {"Btn_GeraRel", "document-print-preview"},
    {"Btn_Acessar", "go-jump"},                   {"Btn_Atalhos", "start-here"},
    {"Btn_Painel", "view-fullscreen"},            {"Btn_PageEdit", "accessories-text-editor"},
    {"Btn_FtGrade", "image-x-generic"},           {"Btn_TrcAno", "view-refresh"},
    {"Btn_Exporta", "document-save-as"},           {"Btn_Ajuda", "help-browser"},
    {"Btn_Copiar", "edit-copy"},                  {"Btn_Colar", "edit-paste"},
    {"Btn_Info*", "dialog-information"},
    {"Btn_Limpar", "edit-clear"},                 {"Btn_Negrito", "format-text-bold"},
};

// Exact names and prefixes (with the '*' removed), each mapped to its icon name, so an exact name
// costs one hash lookup.
struct Indice
{
    QHash<QString, QString> exatos, prefixos;
};

// Built on the first call and kept for the program's life; the language runs the initializer of a
// function-local static only once, even when several threads call it at the same moment.
const Indice &indice()
{
    static const Indice i = [] {
        Indice r;
        for (const Linha &l : Tabela) {
            QString o = QString::fromLatin1(l.objeto);
            // A trailing '*' marks a prefix: "Btn_Grv*" is stored under the key "Btn_Grv".
            if (o.endsWith(QLatin1Char('*')))
                r.prefixos.insert(o.chopped(1), QString::fromLatin1(l.icone));
            else
                r.exatos.insert(o, QString::fromLatin1(l.icone));
        }
        return r;
    }();
    return i;
}

} // namespace

// Tries the exact index first, then scans every prefix and keeps the longest one the name starts
// with. For example, "Btn_GrvParcela" has no exact row, so the scan finds "Btn_Grv" and the result
// is "document-save". A name with neither an exact row nor a matching prefix gives an empty text.
QString Icones::nome(const QString &objeto)
{
    const Indice &i = indice();
    if (const auto it = i.exatos.constFind(objeto); it != i.exatos.cend())
        return *it;
    QString melhor, icone;
    for (auto it = i.prefixos.cbegin(); it != i.prefixos.cend(); ++it)
        if (objeto.startsWith(it.key()) && it.key().size() > melhor.size()) {
            melhor = it.key();
            icone = it.value();
        }
    return icone;
}

// An empty icon name returns a null icon without asking the theme. A name the theme lacks also
// gives a null icon.
QIcon Icones::icone(const QString &objeto)
{
    const QString n = nome(objeto);
    return n.isEmpty() ? QIcon() : QIcon::fromTheme(n);
}

// Keeps Qt's own search paths first and appends every "icons" folder of the system's shared-data
// locations that is not already listed, so repeated calls add no duplicates. Only then does it
// name the theme, so the theme is looked for along the full list.
void Icones::usarTema()
{
    // Without a desktop's platform theme (a bare X server, offscreen) Qt looks in its resources only.
    QStringList caminhos = QIcon::themeSearchPaths();
    // locateAll returns each existing directory named "icons" under all the generic data
    // locations, not only the first one found.
    for (const QString &p : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                      QStandardPaths::LocateDirectory))
        if (!caminhos.contains(p))
            caminhos.append(p);
    QIcon::setThemeSearchPaths(caminhos);
    // The same pictures on every desktop: the table names icons of this theme.
    QIcon::setThemeName(QString::fromLatin1(Tema));
}

// A null root does nothing. findChildren searches the whole subtree, so buttons inside nested
// frames and tabs are reached too. Only QAbstractButton objects are touched; actions are not.
void Icones::aplicar(QWidget *root)
{
    if (!root)
        return;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        const QIcon i = icone(b->objectName());
        // A button whose name is unknown, or whose icon the theme lacks, keeps whatever icon it
        // already had, because a null icon is never set.
        if (!i.isNull())
            b->setIcon(i);
    }
}
