// The photo and video tabs on the real service screen and every event kind's screen, as their sections
// describe them: where the tabs sit, the kind's file prefixes, the guard without a current record, the photo
// title-cancel policy of each screen, a cancelled video title, the slide check's message, a file shared by a
// service and its event copy, and read-only mode, where only playing is left and the navigators still browse.
#include "ScreenTest.h"
#include "TelaDoTipo.h"
#include "core/Cls_Dialogo.h"
#include "core/PhotoTab.h"
#include "core/Unt_Videos.h"
#include "core/VideoTab.h"
#include "events/DescricaoAcampamento.h"
#include "events/DescricaoCampanha.h"
#include "events/DescricaoEncontro.h"
#include "events/DescricaoRetiro.h"
#include "events/DescricaoVigilia.h"
#include "events/Unt_Retiro.h"
#include "platform/media/MediaPlayer.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/Navigator.h"
#include "services/Unt_Cultos.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Tables of the service screen that init() empties before each test; the event kinds' own tables
// are emptied there separately, through each kind's section description.
const char *Tabelas[] = {"CULTOS", "FOTOSCULTO", "VIDEOSCULTO", "PARAMCULTOS", "CADPARAMETRO"};

// The event kinds by the names of the test rows.
const EventKind *kindOf(const QString &qual)
{
    static const QList<std::pair<QString, const EventKind &(*)()>> kinds = {
        {QStringLiteral("retiro"), DescricaoRetiro},           {QStringLiteral("vigilia"), DescricaoVigilia},
        {QStringLiteral("acampamento"), DescricaoAcampamento}, {QStringLiteral("campanha"), DescricaoCampanha},
        {QStringLiteral("casal"), DescricaoEncontroCasais},    {QStringLiteral("jovem"), DescricaoEncontroJovens}};
    for (const auto &[nome, k] : kinds)
        if (nome == qual)
            return &k();
    return nullptr;
}
// Every event kind name. donos() and init() dereference kindOf() for each entry without a null
// check, so each name here must also appear in the list inside kindOf().
const char *Eventos[] = {"retiro", "vigilia", "acampamento", "campanha", "casal", "jovem"};

// The answers of the value-prompt dialog: the row texts, or a cancel.
struct Resposta
{
    // Texts written in order into the dialog's fields linha_0, linha_1 and so on. Fields past the
    // list's end are left untouched, and an empty list fills nothing.
    QStringList valores;
    // Chooses which button is clicked: bt_1 when true, bt_0 when false. Because the default is
    // true, a brace list such as {{"Batismo", "No rio"}} confirms.
    bool confirma = true;
};

} // namespace
// Lets Resposta be a QTest column and be read with QFETCH. The macro must sit in the global
// namespace, which is why the anonymous namespace is closed and reopened around it.
Q_DECLARE_METATYPE(Resposta)
namespace {

// One of the two screens, opened on the test's login.
struct Tela
{
    // Owns the screen, so destroying or resetting it closes the screen. fotos and videos are raw
    // pointers into it and dangle afterwards.
    std::unique_ptr<RecordScreen> tela;
    PhotoTab *fotos = nullptr;
    VideoTab *videos = nullptr;
    // The kind's section description, giving the photo and video table and key names that the
    // tests build their SQL from.
    const MediaSection *midia = nullptr;
    QString dono; // the owner row's key column
};

// Opens the retreat screen directly, any other name kindOf() knows through abreTipo(), and any
// unknown name such as "culto" as the service screen. It then applies the access level and shows
// the screen at 1200x760.
Tela abre(const QString &qual, int acesso)
{
    Tela t;
    if (qual == QLatin1String("retiro")) {
        auto r = std::make_unique<TFrm_Retiro>();
        // The tab pointers are read before the std::move below, because r is empty once it has
        // been moved into t.tela.
        t.fotos = r->Fotos();
        t.videos = r->Videos();
        t.midia = &DescricaoRetiro().media;
        t.tela = std::move(r);
    } else if (const EventKind *k = kindOf(qual)) {
        auto e = abreTipo(*k);
        t.fotos = e->Fotos();
        t.videos = e->Videos();
        t.midia = &k->media;
        t.tela = std::move(e);
    } else {
        auto c = std::make_unique<TFrm_Cultos>();
        // Only the service screen gets an explicit FormCreate() call; the other two branches
        // return screens without it.
        c->FormCreate();
        t.fotos = c->Fotos();
        t.videos = c->Videos();
        t.midia = &TFrm_Cultos::Midia();
        t.tela = std::move(c);
    }
    // The owner column's name, not a value; tests splice it into SELECT and INSERT statements.
    t.dono = t.midia->owner;
    // Set before the screen is shown. The read-only test opens with 1 and expects the add, delete
    // and slide buttons hidden.
    t.tela->Acesso = acesso;
    showActive(t.tela.get(), QSize(1200, 760));
    return t;
}

} // namespace

class TestMidiaTelas : public ScreenTest
{
    Q_OBJECT

    RecordingSpeechEngine speech;
    QTemporaryDir escolhidas; // where the user picks files from
    // Recreated in every init() and deleted in cleanup(). Its onExec hook scripts the value-prompt
    // dialogs, and requests records each message shown.
    ScriptedDialogs *dialogs = nullptr;
    // Queue of prompt answers, consumed one per dialog named "F". When it is empty, the prompt is
    // cancelled.
    QList<Resposta> respostas;
    // Window title of each value prompt, in the order opened. Tests compare it to prove which
    // prompts appeared or that none did.
    QStringList prompts;
    QStringList categorias; // the first category of each value prompt

    // Photo folder beside the database file, with a trailing slash so callers can append a file
    // name. init() wipes and recreates it and the video folder.
    QString fotos() const { return QFileInfo(church->database()).absolutePath() + QStringLiteral("/Fotos/"); }
    QString videos() const { return QFileInfo(church->database()).absolutePath() + QStringLiteral("/Videos/"); }
    // Writes a 40x30 PNG into the pick folder and returns its full path, ready to use as a file
    // answer. The format is forced, so "Foto.JPG" still holds PNG bytes; only the name carries the
    // extension.
    QString imagem(const QString &nome)
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        const QString caminho = escolhidas.filePath(nome);
        img.save(caminho, "PNG");
        return caminho;
    }
    // Creates the current record for every kind: key '000001' in each event table, plus one
    // service. Tables whose name starts with "ENC" take their title in ENCONTRO rather than
    // IDENTIFICACAO.
    void donos()
    {
        for (const char *qual : Eventos) {
            const EventKind &k = *kindOf(QString::fromLatin1(qual));
            const bool encontro = k.event.table.startsWith(QLatin1String("ENC"));
            church->execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000001', 'Evento de Carnaval')")
                                .arg(k.event.table, k.event.key, encontro ? QStringLiteral("ENCONTRO") : QStringLiteral("IDENTIFICACAO")));
        }
        church->execute("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, DTA_CULTO, OUTROMOVIMENTO) VALUES ('000001', 'Culto de Domingo', "
                        "'2026-02-22', 'N')");
    }
    // Texts of every message requested since init(), in order. dialogs is recreated per test, so
    // earlier tests never leak into the list.
    QStringList mensagens() const
    {
        QStringList out;
        for (const auto &r : dialogs->requests)
            out << r.text;
        return out;
    }
    // Shared data rows covering only the retreat and service screens, used by the read-only test.
    static void telas()
    {
        QTest::addColumn<QString>("qual");
        QTest::newRow("retiro") << "retiro";
        QTest::newRow("culto") << "culto";
    }

private Q_SLOTS:
    void initTestCase() { install(); }
    void cleanupTestCase() { uninstall(); }
    // Resets the database, the media folders and the dialog script, so each test starts with no
    // events, no media and one guard row per kind.
    void init()
    {
        for (const char *t : Tabelas)
            church->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const char *qual : Eventos) {
            const EventKind &k = *kindOf(QString::fromLatin1(qual));
            // Each kind's photo, video, event and guard tables are emptied before its guard row is
            // reinserted; reversing the order would delete the fresh row.
            for (const QString &t : {k.media.photos.table, k.media.videos.table, k.event.table, k.media.guardTable})
                church->execute(QStringLiteral("DELETE FROM %1").arg(t));
            church->execute(QStringLiteral("INSERT INTO %1 (CDUSUARIO, GUARD_FOTO) VALUES ('00000', 0)").arg(k.media.guardTable));
        }
        // PHATFOTVID points at the pick folder, which tabsAndPrefixesFollowTheSection expects as
        // the photo tab's starting folder.
        church->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, PHATFOTVID) VALUES ('00000', '0', :P)",
                        {{"P", escolhidas.path()}});
        church->execute("INSERT INTO PARAMCULTOS (CDUSUARIO, GUARD_FOTO) VALUES ('00000', 0)");
        for (const QString &pasta : {fotos(), videos()}) {
            QDir(pasta).removeRecursively();
            QDir().mkpath(pasta);
        }
        errors.clear();
        respostas.clear();
        prompts.clear();
        categorias.clear();
        // Deleting nullptr on the first run is a no-op. Replacing the object also drops any
        // answers and file answers left by the previous test.
        delete dialogs;
        dialogs = new ScriptedDialogs;
        // Dialogs not named "F" are rejected. For a prompt, the hook records its title and first
        // category, fills the fields from the next answer, and clicks a button. It returns
        // dlg->result(), which that click sets.
        dialogs->onExec = [this](QDialog *dlg) {
            if (dlg->objectName() != QLatin1String("F"))
                return int(QDialog::Rejected);
            prompts << dlg->windowTitle();
            if (auto *categoria = dlg->findChild<QLabel *>(QStringLiteral("cat_0")))
                categorias << categoria->text();
            // An exhausted queue cancels instead of failing. A prompt opened unexpectedly
            // therefore behaves like a user cancel and shows up in prompts.
            const Resposta r = respostas.isEmpty() ? Resposta{{}, false} : respostas.takeFirst();
            for (int i = 0; i < r.valores.size(); ++i) {
                QWidget *w = dlg->findChild<QWidget *>(QStringLiteral("linha_%1").arg(i));
                if (auto *line = qobject_cast<QLineEdit *>(w))
                    line->setText(r.valores[i]);
                else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
                    memo->setPlainText(r.valores[i]);
            }
            if (auto *b = dlg->findChild<QPushButton *>(r.confirma ? QStringLiteral("bt_1") : QStringLiteral("bt_0")))
                b->click();
            return dlg->result();
        };
    }
    void cleanup()
    {
        // Freed before the check, because a failing QVERIFY2 returns from cleanup() and would
        // otherwise skip the delete.
        delete dialogs;
        dialogs = nullptr;
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // abaFotos is the photo tab's index, 3 on event screens and 4 on the service screen, with
    // videos at the next index. The stored name is the kind's prefix, the owner key and the picked
    // file's extension: "Foto.PNG" on the couples screen gives FtCasal000001.PNG.
    void tabsAndPrefixesFollowTheSection_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<int>("abaFotos");
        QTest::addColumn<QString>("foto");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("incluir");
        QTest::addColumn<QString>("escolhida");
        QTest::newRow("retiro") << "retiro" << 3 << "FtReti000001.JPG" << "VdReti000001.mp4" << "" << "Foto.JPG";
        QTest::newRow("culto") << "culto" << 4 << "FtCul000001.JPG" << "VdCul000001.mp4" << " Incluir" << "Foto.JPG";
        QTest::newRow("vigilia") << "vigilia" << 3 << "FtVigi000001.jpg" << "VdVig000001.mp4" << "" << "Foto.jpg";
        QTest::newRow("acampamento") << "acampamento" << 3 << "FtAcamp000001.JPG" << "VdAcamp000001.mp4" << "" << "Foto.JPG";
        QTest::newRow("campanha") << "campanha" << 3 << "FtCamp000001.JPG" << "VdCamp000001.mp4" << "" << "Foto.JPG";
        QTest::newRow("casal") << "casal" << 3 << "FtCasal000001.PNG" << "VdCasal000001.mp4" << "" << "Foto.PNG";
        QTest::newRow("jovem") << "jovem" << 3 << "FtJovem000001.PNG" << "VdJovem000001.mp4" << "" << "Foto.PNG";
    }
    void tabsAndPrefixesFollowTheSection()
    {
        QFETCH(QString, qual);
        QFETCH(int, abaFotos);
        QFETCH(QString, foto);
        QFETCH(QString, video);
        QFETCH(QString, incluir);
        QFETCH(QString, escolhida);
        // Owner rows exist so the screen has a current record. Without them the add buttons only
        // warn, as the next test shows.
        donos();
        Tela t = abre(qual, 0);
        QVERIFY(t.fotos && t.videos);
        QCOMPARE(t.fotos->tabIndex(), abaFotos);
        QCOMPARE(t.videos->tabIndex(), abaFotos + 1);
        QCOMPARE(t.tela->pages()->tabText(abaFotos), QString("Fotos"));
        QCOMPARE(t.tela->pages()->tabText(abaFotos + 1), QString("Videos"));
        QCOMPARE(t.fotos->Btn_IncFoto->text(), incluir);
        QCOMPARE(t.fotos->pastaInicial(), escolhidas.path());

        // The add button sits on the photo page, so that page is made current before the click.
        t.tela->pages()->setCurrentIndex(abaFotos);
        dialogs->fileAnswers = {imagem(escolhida)};
        // Title "Batismo" goes to linha_0 and "No rio" to linha_1, then the prompt is confirmed.
        respostas = {{{"Batismo", "No rio"}}};
        clickEnabled(t.fotos->Btn_IncFoto, "Btn_IncFoto");
        const QString tabela = t.midia->photos.table;
        QCOMPARE(texto(QStringLiteral("SELECT IDENTIFICA || EXTENSAO FROM %1").arg(tabela)), foto);
        // The photo row must point at the current record, key '000001' from donos().
        QCOMPARE(texto(QStringLiteral("SELECT %1 FROM %2").arg(t.dono, tabela)), QString("000001"));
        QVERIFY(QFileInfo(fotos() + foto).isFile());
        QVERIFY(!t.fotos->picture().isNull());

        t.tela->pages()->setCurrentIndex(abaFotos + 1);
        // A few bytes are enough; the screen only copies the file, and the test checks the copy
        // under its new name.
        QFile origem(escolhidas.filePath("Culto.mp4"));
        QVERIFY(origem.open(QIODevice::WriteOnly));
        origem.write("video");
        origem.close();
        dialogs->fileAnswers = {origem.fileName()};
        respostas = {{{"Louvor", "Coral"}}};
        clickEnabled(t.videos->Btn_IncVideos, "Btn_IncVideos");
        QCOMPARE(texto(QStringLiteral("SELECT IDENTIFICA || EXTENSAO FROM %1").arg(t.midia->videos.table)), video);
        QVERIFY(QFileInfo(videos() + video).isFile());
        QCOMPARE(t.videos->Qry_Videos()->fieldByName("TITULO").asString(), QString("Louvor"));
        // Exactly one prompt per add, photo before video, confirming that no other value prompt
        // opened.
        QCOMPARE(prompts, (QStringList{"Identificação da Foto", "Identificação do Vídeo"}));
    }

    void addWithoutARecordWarnsWithTheGuard_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("retiro") << "retiro" << "Não há Retiro cadastrado para esta operação !!!";
        QTest::newRow("culto") << "culto" << "Não há Culto cadastrado para esta operação !!!";
        QTest::newRow("vigilia") << "vigilia" << "Não há Vigília cadastrado para esta operação !!!";
        QTest::newRow("campanha") << "campanha" << "Não há Campanha cadastrada para esta operação !!!";
        QTest::newRow("casal") << "casal" << "Não há Encontro cadastrado para esta operação !!!";
    }
    // No donos() here, so both add buttons meet the guard, show its warning and never reach the
    // file pick or the title prompt.
    void addWithoutARecordWarnsWithTheGuard()
    {
        QFETCH(QString, qual);
        QFETCH(QString, aviso);
        Tela t = abre(qual, 0);
        t.tela->pages()->setCurrentIndex(t.fotos->tabIndex());
        clickEnabled(t.fotos->Btn_IncFoto, "Btn_IncFoto");
        t.tela->pages()->setCurrentIndex(t.videos->tabIndex());
        clickEnabled(t.videos->Btn_IncVideos, "Btn_IncVideos");
        QCOMPARE(mensagens(), (QStringList{aviso, aviso}));
        QVERIFY(prompts.isEmpty());
    }

    void cancelledPhotoTitleFollowsTheScreensPolicy_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<Resposta>("resposta");
        // With -1 no answer is scripted, so an unexpected "Cancelar a Inclusão" question would
        // appear in mensagens() and fail the comparison.
        QTest::addColumn<int>("pergunta"); // the answer to "Cancelar a Inclusão"; -1 when it is not asked
        QTest::addColumn<QString>("titulo"); // the stored title; null when no row is stored
        // A null title means no row is kept, while an empty one means a kept row without a title.
        // Retreat: blank fields are stored, a cancel asks first (Yes drops the photo, No keeps it
        // untitled), and a typed "Cancelado" is kept verbatim. The service and encounter screens
        // keep the photo untitled without asking.
        QTest::newRow("retiro, both empty") << "retiro" << Resposta{{"", ""}} << -1 << "";
        QTest::newRow("retiro, cancelled, Yes") << "retiro" << Resposta{{}, false} << int(DialogLayer::Yes) << QString();
        QTest::newRow("retiro, cancelled, No") << "retiro" << Resposta{{}, false} << int(DialogLayer::No) << "";
        QTest::newRow("retiro, typed Cancelado") << "retiro" << Resposta{{"Cancelado", ""}} << -1 << "Cancelado";
        QTest::newRow("culto, cancelled") << "culto" << Resposta{{}, false} << -1 << "";
        QTest::newRow("culto, typed Cancelado") << "culto" << Resposta{{"Cancelado", ""}} << -1 << "Cancelado";
        QTest::newRow("vigilia, cancelled, Yes") << "vigilia" << Resposta{{}, false} << int(DialogLayer::Yes) << QString();
        QTest::newRow("campanha, cancelled, No") << "campanha" << Resposta{{}, false} << int(DialogLayer::No) << "";
        QTest::newRow("casal, cancelled") << "casal" << Resposta{{}, false} << -1 << "";
        QTest::newRow("jovem, cancelled") << "jovem" << Resposta{{}, false} << -1 << "";
    }
    void cancelledPhotoTitleFollowsTheScreensPolicy()
    {
        QFETCH(QString, qual);
        QFETCH(Resposta, resposta);
        QFETCH(int, pergunta);
        QFETCH(QString, titulo);
        donos();
        Tela t = abre(qual, 0);
        t.tela->pages()->setCurrentIndex(t.fotos->tabIndex());
        dialogs->fileAnswers = {imagem("foto.png")};
        respostas = {resposta};
        if (pergunta >= 0)
            dialogs->answers = {pergunta};
        clickEnabled(t.fotos->Btn_IncFoto, "Btn_IncFoto");
        const QStringList perguntas = pergunta >= 0 ? QStringList{"Isso irá Cancelar a Inclusão, Deseja Prosseguir ???"} : QStringList{};
        QCOMPARE(mensagens(), perguntas);
        const QString tabela = t.midia->photos.table;
        // QString() is null but "" is not, so the data rows choose between zero and one stored
        // photo.
        QCOMPARE(contar(tabela), titulo.isNull() ? 0 : 1);
        const QStringList arquivos = QDir(fotos()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(arquivos.size(), titulo.isNull() ? 0 : 1); // no file without its row, no row without its file
        if (!titulo.isNull())
            QCOMPARE(texto(QStringLiteral("SELECT COALESCE(TITULO, '') FROM %1").arg(tabela)), titulo);
        // Every branch, including a cancel, must leave the screen out of editing mode.
        QVERIFY(!t.tela->Alterando());
    }

    // Every screen asks before dropping a video whose title was cancelled: Yes leaves neither row nor file,
    // No keeps the video untitled with its file.
    void cancelledVideoTitleAsks_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<int>("resposta");
        QTest::newRow("retiro, Yes") << "retiro" << int(DialogLayer::Yes);
        QTest::newRow("casal, Yes") << "casal" << int(DialogLayer::Yes);
        QTest::newRow("jovem, Yes") << "jovem" << int(DialogLayer::Yes);
        QTest::newRow("casal, No") << "casal" << int(DialogLayer::No);
        QTest::newRow("acampamento, Yes") << "acampamento" << int(DialogLayer::Yes);
    }
    // The video is copied in before the title prompt, so this test checks that the Yes branch
    // removes the file as well as the row.
    void cancelledVideoTitleAsks()
    {
        QFETCH(QString, qual);
        QFETCH(int, resposta);
        donos();
        Tela t = abre(qual, 0);
        t.tela->pages()->setCurrentIndex(t.videos->tabIndex());
        QFile origem(escolhidas.filePath("Louvor.mp4"));
        QVERIFY(origem.open(QIODevice::WriteOnly));
        origem.write("video");
        origem.close();
        dialogs->fileAnswers = {origem.fileName()};
        respostas = {Resposta{{}, false}};
        dialogs->answers = {resposta};
        clickEnabled(t.videos->Btn_IncVideos, "Btn_IncVideos");
        QCOMPARE(mensagens(), QStringList{"Isso irá Cancelar a Inclusão, Deseja Prosseguir ???"});
        const bool fica = resposta == int(DialogLayer::No);
        const QString tabela = t.midia->videos.table;
        QCOMPARE(contar(tabela), fica ? 1 : 0);
        QCOMPARE(QDir(videos()).entryList(QDir::Files | QDir::Hidden).size(), fica ? 1 : 0);
        // A NULL title comes back as an invalid QVariant, whose string is empty, so NULL and ''
        // both pass.
        if (fica)
            QVERIFY(church->scalar(QStringLiteral("SELECT TITULO FROM %1").arg(tabela)).toString().isEmpty());
        QVERIFY(!t.tela->Alterando());
    }

    void slideWithoutPhotosNamesTheKind_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("retiro") << "retiro" << "Não há fotos de Retiros para exibir slide !!!";
        QTest::newRow("culto") << "culto" << "Não há fotos de Cultos para exibir slide !!!";
        QTest::newRow("vigilia") << "vigilia" << "Não há fotos de Vigílias para exibir slide !!!";
        QTest::newRow("acampamento") << "acampamento" << "Não há fotos de Acampamentos para exibir slide !!!";
        QTest::newRow("campanha") << "campanha" << "Não há fotos de Campanhas para exibir slide !!!";
        QTest::newRow("casal") << "casal" << "Não há fotos de Encontros para exibir slide !!!";
    }
    // Owners exist, so only the missing photos of this kind stop the slide. The other kind's photo
    // is a service photo for the retreat and a retreat photo for every other screen.
    void slideWithoutPhotosNamesTheKind()
    {
        QFETCH(QString, qual);
        QFETCH(QString, aviso);
        donos();
        // A photo of the other kind does not count.
        church->execute(qual == "retiro" ? "INSERT INTO FOTOSCULTO (CDFTCULTO, CDCULTO, IDENTIFICA, EXTENSAO) VALUES ('000001', '000001', 'FtCul000001', '.png')"
                                         : "INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO, IDENTIFICA, EXTENSAO) VALUES ('000001', '000001', 'FtReti000001', '.png')");
        Tela t = abre(qual, 0);
        clickEnabled(t.tela->button("Btn_Slide"), "Btn_Slide");
        QCOMPARE(mensagens(), QStringList{aviso});
        // Only one request was made, so first() is the slide warning itself.
        QCOMPARE(dialogs->requests.first().icon, DialogLayer::Icon::Warning);
        QVERIFY(prompts.isEmpty());
    }

    // The example line of each second delete question and the slide count's category are the screen's own.
    void deleteLinesAndSlideCategory_data()
    {
        // foto and video are the expected third line of the second delete question; categoria is
        // the first category label of the slide count prompt.
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("foto");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("categoria");
        const QString retiro = QStringLiteral("ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
        const QString culto = QStringLiteral("ao Culto 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
        const QString encontroFoto = QStringLiteral("ao Retiro 1, ou a campanha 5, etc... Ele também irá apagar");
        const QString encontroVideo = QStringLiteral("ao Retiro 1, ou ao acampamento 5, etc... Ele também irá apagar");
        QTest::newRow("retiro") << "retiro" << retiro << retiro << "Slide de Retiro";
        QTest::newRow("culto") << "culto" << retiro << retiro << "Slide de Cultos";
        QTest::newRow("vigilia") << "vigilia" << "a Vigilia 2, ou ao encontro de casal 5, etc... Ele também irá apagar"
                                 << "ao culto 2, ou ao encontro de casal 5, etc... Ele também irá apagar" << "Slide de Vigília";
        QTest::newRow("acampamento") << "acampamento" << culto << culto << "Slide de Acampamento";
        QTest::newRow("campanha") << "campanha" << retiro << retiro << "Slide de Campanha";
        QTest::newRow("casal") << "casal" << encontroFoto << encontroVideo << "Slide de Casais";
        QTest::newRow("jovem") << "jovem" << encontroFoto << encontroVideo << "Slide de Jovens";
    }
    void deleteLinesAndSlideCategory()
    {
        QFETCH(QString, qual);
        QFETCH(QString, foto);
        QFETCH(QString, video);
        QFETCH(QString, categoria);
        donos();
        Tela t = abre(qual, 0);
        // One photo and one video owned by '000001', so each delete button has a current row to
        // ask about.
        for (const MediaTable *m : {&t.midia->photos, &t.midia->videos})
            church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, IDENTIFICA, EXTENSAO) VALUES ('000001', '000001', 'X', '.png')")
                                .arg(m->table, m->key, t.dono));
        // Answers Yes to the first question and No to the second, so the row stays. It returns
        // line three of the second message split on '\r'. With other than two requests, or fewer
        // than three lines, it yields an empty string and the comparison fails.
        const auto terceiraLinha = [this](QPushButton *apagar, const char *nome) {
            dialogs->requests.clear();
            dialogs->answers = {DialogLayer::Yes, DialogLayer::No}; // the row stays
            clickEnabled(apagar, nome);
            return dialogs->requests.size() == 2 ? dialogs->requests[1].text.split('\r').value(2) : QString();
        };
        t.tela->pages()->setCurrentIndex(t.fotos->tabIndex());
        QCOMPARE(terceiraLinha(t.fotos->Btn_ApgFoto, "Btn_ApgFoto"), foto);
        t.tela->pages()->setCurrentIndex(t.videos->tabIndex());
        QCOMPARE(terceiraLinha(t.videos->Btn_ApgVideos, "Btn_ApgVideos"), video);
        // Both rows survive the No answers: one photo plus one video makes 2.
        QCOMPARE(contar(t.midia->photos.table) + contar(t.midia->videos.table), 2);
        // The slide button belongs to the screen rather than to a media tab, so the first page is
        // shown before clicking it.
        t.tela->pages()->setCurrentIndex(0);
        // The slide count prompt is cancelled; only its category label is needed.
        respostas = {Resposta{{}, false}};
        clickEnabled(t.tela->button("Btn_Slide"), "Btn_Slide");
        QCOMPARE(categorias, QStringList{categoria});
    }

    void fileSharedWithAnEventCopyGoesWithItsLastRow()
    {
        // The service link copies a service's photo into the retreat under the same file.
        donos();
        // The file sits in the test's photo folder under the name both rows give, while their
        // CAMINHO holds another folder. The picture is still expected to load.
        QVERIFY(QFile::copy(imagem("a.png"), fotos() + "FtCul000001.png"));
        church->execute("INSERT INTO FOTOSCULTO (CDFTCULTO, CDCULTO, CAMINHO, IDENTIFICA, EXTENSAO) VALUES ('000001', '000001', 'C:\\Igreja\\Fotos\\', 'FtCul000001', '.png')");
        church->execute("INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO, CDCULTO, CAMINHO, IDENTIFICA, EXTENSAO) VALUES ('000001', '000001', '000001', 'C:\\Igreja\\Fotos\\', 'FtCul000001', '.png')");
        // Order matters. Deleting the service photo first must keep the file, because the retreat
        // row still names it; deleting the retreat photo then removes the last reference and the
        // file.
        for (const char *qual : {"culto", "retiro"}) {
            Tela t = abre(QString::fromLatin1(qual), 0);
            t.tela->pages()->setCurrentIndex(t.fotos->tabIndex());
            QVERIFY2(!t.fotos->picture().isNull(), qual);
            // One Yes for each of the two delete questions, so the row really goes.
            dialogs->answers = {DialogLayer::Yes, DialogLayer::Yes};
            clickEnabled(t.fotos->Btn_ApgFoto, "Btn_ApgFoto");
            QCOMPARE(contar(t.midia->photos.table), 0);
            // Kept while the retreat's copy names it; gone with the last row.
            QCOMPARE(QFileInfo::exists(fotos() + "FtCul000001.png"), QString::fromLatin1(qual) == "culto");
        }
    }

    void readOnlyLeavesOnlyPlayingAndBrowsing_data() { telas(); }
    // Read-only mode (access 1) hides every editing and slide button, but the play button and the
    // photo navigator still work.
    void readOnlyLeavesOnlyPlayingAndBrowsing()
    {
        QFETCH(QString, qual);
        donos();
        // Opened only to read the section's photo table, key and owner names; it is closed before
        // rows are added, so the read-only screen loads them when it opens. t0's tab pointers are
        // not used after reset().
        Tela t0 = abre(qual, 0);
        const QString tabela = t0.midia->photos.table, chave = t0.midia->photos.key;
        t0.tela.reset();
        // Two photos, keys 000001 and 000002, titled "Foto 000001" and "Foto 000002" so the
        // navigator's move can be seen in the title field.
        for (const char *k : {"000001", "000002"})
            church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, TITULO, IDENTIFICA, EXTENSAO) VALUES ('%4', '000001', 'Foto %4', 'X%4', '.png')")
                                .arg(tabela, chave, t0.dono, QLatin1String(k)));
        Tela t = abre(qual, 1);
        for (QPushButton *b : {t.fotos->Btn_IncFoto, t.fotos->Btn_ApgFoto, t.videos->Btn_IncVideos, t.videos->Btn_ApgVideos,
                               t.tela->button("Btn_Slide")})
            QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
        t.tela->pages()->setCurrentIndex(t.videos->tabIndex());
        QVERIFY(t.videos->Btn_Reproducao->isVisible() && t.videos->Btn_Reproducao->isEnabled());
        clickEnabled(t.videos->Btn_Reproducao, "Btn_Reproducao");
        // Playing stays available, but with no video rows it only reports that there is nothing to
        // play.
        QCOMPARE(mensagens(), QStringList{"Não há Vídeos para Reproduzir !!!"});

        t.tela->pages()->setCurrentIndex(t.fotos->tabIndex());
        QCOMPARE(t.fotos->DbEdt_Titulo->text(), QString("Foto 000001"));
        QToolButton *proxima = t.fotos->Nvg_Fotos->nextButton();
        QVERIFY(proxima->isVisible() && proxima->isEnabled());
        // Moving to the next record must change the bound title from the first photo to the
        // second, showing that browsing still works read-only.
        proxima->click();
        QCOMPARE(t.fotos->DbEdt_Titulo->text(), QString("Foto 000002"));
    }
};

// Generates main() for the test object. The .moc include is needed because a Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestMidiaTelas)
#include "TestMidiaTelas.moc"
