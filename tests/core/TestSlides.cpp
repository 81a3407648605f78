// The slide-show window and the video player on the rows their opener hands over: MontaSlide's photo query
// for each kind, pictures in slide order looping every four seconds, skipped rows, going to a photo's record,
// full screen and back; the player's list with one warning per missing file, the start on the chosen video,
// another title on a double-click, the panel and the stop on close.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/MediaFiles.h"
#include "core/Unt_Slides.h"
#include "core/Unt_Videos.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/ImageSlider.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Encodes a solid-colour image as PNG bytes in memory (20 by 10 unless told otherwise), so pixel
// (0,0) reveals which picture is shown.
QByteArray png(QColor colour, QSize size = {20, 10})
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// A minimal database for the slide tests: the visit photo table and three visits with keys 000001
// to 000003.
const char *Schema = R"(
CREATE TABLE FOTOSVISITA (CDFTVISITA VARCHAR(6) NOT NULL PRIMARY KEY, CDVISITA VARCHAR(6), CAMINHO VARCHAR(255),
  IDENTIFICA VARCHAR(150), EXTENSAO VARCHAR(10), TITULO VARCHAR(40), DESCRICAO VARCHAR(80), FOTO BLOB SUB_TYPE BINARY);
CREATE TABLE VISITA (CDVISITA VARCHAR(6) NOT NULL PRIMARY KEY, IDENTIFICACAO VARCHAR(100));
INSERT INTO VISITA VALUES ('000001', 'Hospital');
INSERT INTO VISITA VALUES ('000002', 'Asilo');
INSERT INTO VISITA VALUES ('000003', 'Presídio');
)";

} // namespace

// The temporary directory lasts as long as the test object; it holds the CAMINHO given to photo
// rows and the video files.
class TestSlides : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // Visit photos: two stored in the row, one only as a file (in the church folder's Fotos, whatever its
    // CAMINHO says), one with neither.
    std::unique_ptr<TempDatabase> visitas()
    {
        auto db = std::make_unique<TempDatabase>(QString::fromUtf8(Schema));
        Connection &c = db->connection();
        c.execute("INSERT INTO FOTOSVISITA (CDFTVISITA, CDVISITA, FOTO) VALUES ('000001', '000001', :F)", {{"F", png(Qt::red)}});
        c.execute("INSERT INTO FOTOSVISITA (CDFTVISITA, CDVISITA, FOTO) VALUES ('000002', '000002', :F)", {{"F", png(Qt::green)}});
        // The file is named from row 000003's IDENTIFICA and EXTENSAO, and is written into the
        // folder from MediaFiles::pasta rather than into dir.
        QFile f(MediaFiles::pasta(&c, "Fotos") + "FtVisita000003.png");
        f.open(QIODevice::WriteOnly);
        f.write(png(Qt::blue));
        f.close();
        c.execute("INSERT INTO FOTOSVISITA (CDFTVISITA, CDVISITA, CAMINHO, IDENTIFICA, EXTENSAO) VALUES ('000003', '000003', :C, "
                  "'FtVisita000003', '.png')",
                  {{"C", dir.path() + '/'}});
        // Row 000004 has the same shape, but no file is ever written for it and it has no FOTO, so
        // it is the row left out.
        c.execute("INSERT INTO FOTOSVISITA (CDFTVISITA, CDVISITA, CAMINHO, IDENTIFICA, EXTENSAO) VALUES ('000004', '000003', :C, "
                  "'FtVisita000004', '.png')",
                  {{"C", dir.path() + '/'}});
        return db;
    }

private Q_SLOTS:
    void montaSlideReadsTheKindsPhotoTable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("sql");
        // A count of 0 builds the query with no FIRST clause. Any other count uses FIRST(:QTDREG);
        // the lowercase "retiros" shows the kind still resolves regardless of case.
        QTest::newRow("members, all") << "Membros" << 0
                                      << "SELECT CAMINHO, IDENTIFICA, EXTENSAO, CDMEMBRO AS CODIGO, FOTO FROM FOTOSMEMBRO ORDER BY RAND()";
        QTest::newRow("retreats, 25") << "retiros" << 25
                                      << "SELECT FIRST(:QTDREG) CAMINHO, IDENTIFICA, EXTENSAO, CDRETIRO AS CODIGO, FOTO FROM FOTOSRETI ORDER BY RAND()";
        QTest::newRow("social missions") << "MissaoSocial" << 250
                                         << "SELECT FIRST(:QTDREG) CAMINHO, IDENTIFICA, EXTENSAO, CDMISSOCIAL AS CODIGO, FOTO FROM "
                                            "FOTOSMISSOCIAL ORDER BY RAND()";
    }
    void montaSlideReadsTheKindsPhotoTable()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(QString, sql);
        // A real installation is used, so the kinds' photo tables exist and the built query can
        // open.
        TestInstallation inst;
        Dataset q(inst.conexao().Conexao);
        MontaSlide(&q, count, {kind});
        QCOMPARE(q.sql(), sql);
        // The count is a bound value, never statement text.
        QCOMPARE(q.param("QTDREG"), count ? QVariant(count) : QVariant());
        // MontaSlide opens the dataset as well as setting its SQL.
        QVERIFY(q.isActive());
    }

    void montaSlideRefusesWhatItCannotBuild_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("count");
        // Refused cases: a kind not in the catalogue, more than one kind, and a count outside 0 to
        // 250 (250 itself is accepted above).
        QTest::newRow("unknown kind") << QStringList{"Casamentos"} << 10;
        QTest::newRow("two kinds") << QStringList{"Membros", "Cultos"} << 10;
        QTest::newRow("negative") << QStringList{"Membros"} << -1;
        QTest::newRow("above 250") << QStringList{"Membros"} << 251;
    }
    void montaSlideRefusesWhatItCannotBuild()
    {
        QFETCH(QStringList, kinds);
        QFETCH(int, count);
        Dataset q;
        QVERIFY_THROWS_EXCEPTION(Error, MontaSlide(&q, count, kinds));
        // After the exception the dataset must still be closed.
        QVERIFY(!q.isActive());
    }

    void picturesLoopEveryFourSeconds()
    {
        auto db = visitas();
        Dataset fotos(&db->connection());
        // Ordering by the photo key fixes the slide order at rows 000001 to 000004.
        fotos.setSql("SELECT CAMINHO, IDENTIFICA, EXTENSAO, CDVISITA AS CODIGO, FOTO FROM FOTOSVISITA ORDER BY CDFTVISITA");
        fotos.open();
        Dataset lista(&db->connection());
        lista.setSql("SELECT * FROM VISITA ORDER BY CDVISITA");
        lista.open();
        // The form takes the photo rows, the opener's list, and the list field matched against
        // each photo's CODIGO.
        TFrm_Slides s(&fotos, &lista, "CDVISITA");
        s.Form_Usado = "Visitas";
        // The timer is started only when the form is shown, not when it is built.
        QVERIFY(!s.Tmr_Slide->isActive());
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // The row with neither a stored picture nor a file is left out.
        QCOMPARE(s.I, 3);
        // Codigos holds each loaded picture's CODIGO in slide order, so slide index 1 maps to
        // visit 000002.
        QCOMPARE(s.Codigos, (QStringList{"000001", "000002", "000003"}));
        // The photo rows are read on show and the dataset is then closed.
        QVERIFY(!fotos.isActive());
        QVERIFY(s.Tmr_Slide->isActive());
        QCOMPARE(s.Tmr_Slide->interval(), 4000);
        QList<int> shown{s.Img_Slider->currentIndex()};
        // Five ticks from index 0 give 1, 2, 0, 1, 2: after the last picture the show wraps back
        // to the first.
        for (int tick = 0; tick < 5; ++tick) {
            s.Tmr_SlideTimer();
            shown << s.Img_Slider->currentIndex();
        }
        QCOMPARE(shown, (QList<int>{0, 1, 2, 0, 1, 2}));
        // The third slide came from the file alone, shown by its blue pixel.
        QCOMPARE(s.Img_Slider->picture(2).toImage().pixelColor(0, 0), QColor(Qt::blue));

        // "Ir / Localizar esse Registro" on the second picture moves the opener's list and closes the show.
        s.Tmr_SlideTimer();
        s.Tmr_SlideTimer(); // now on the second picture
        QCOMPARE(s.Img_Slider->currentIndex(), 1);
        QTest::mouseClick(s.Btn_IrRegistro, Qt::LeftButton);
        // The list is moved to Codigos[1], which is 000002.
        QCOMPARE(lista.fieldByName("CDVISITA").asString(), QString("000002"));
        QVERIFY(!s.isVisible());
    }

    void emptyShowClosesWithoutMovingTheList()
    {
        auto db = visitas();
        Dataset fotos(&db->connection());
        fotos.setSql("SELECT CAMINHO, IDENTIFICA, EXTENSAO, CDVISITA AS CODIGO, FOTO FROM FOTOSVISITA WHERE 1 = 0");
        fotos.open();
        Dataset lista(&db->connection());
        lista.setSql("SELECT * FROM VISITA ORDER BY CDVISITA");
        lista.open();
        // The list is left on its last row, so any movement would change recNo.
        lista.last();
        TFrm_Slides s(&fotos, &lista, "CDVISITA");
        s.show();
        QCOMPARE(s.I, 0);
        QVERIFY(!s.Tmr_Slide->isActive());
        s.Tmr_SlideTimer();
        s.Btn_IrRegistroClick();
        QCOMPARE(lista.recNo(), 2);
    }

    void escapeLeavesFullScreenOnly()
    {
        Dataset fotos;
        // The form needs no opener list; it is given an empty dataset and a null list.
        TFrm_Slides s(&fotos, nullptr, "CDVISITA");
        s.show();
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(s.isVisible()); // Escape in the dialog window changes nothing
        QVERIFY(!s.isTelaInteira());
        s.Btn_TelaIntClick();
        QVERIFY(s.isTelaInteira());
        // In full screen the full-screen button is hidden and Btn_IrRegistro moves up to y 10.
        // Escape then puts it back on the same row as that button.
        QVERIFY(s.Btn_TelaInt->isHidden());
        QCOMPARE(s.Btn_IrRegistro->y(), 10);
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(!s.isTelaInteira());
        QVERIFY(!s.Btn_TelaInt->isHidden());
        QCOMPARE(s.Btn_IrRegistro->y(), s.Btn_TelaInt->y());
    }

    void playerWarnsOncePerMissingFileAndStartsOnTheChosen_data()
    {
        // exists[i] decides whether video i (named A, B, C...) has a file. chosen indexes all
        // rows, listed holds the titles that have files, and played is the title started first.
        QTest::addColumn<QList<bool>>("exists");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("played");
        QTest::newRow("three, second chosen") << QList<bool>{true, true, true} << 1 << QStringList{"A", "B", "C"} << "B";
        QTest::newRow("first missing, third chosen") << QList<bool>{false, true, true} << 2 << QStringList{"B", "C"} << "C";
        QTest::newRow("two missing before") << QList<bool>{false, false, true, true} << 3 << QStringList{"C", "D"} << "D";
        // When the chosen file is missing, the next listed title plays; when none comes after it,
        // the one before plays.
        QTest::newRow("chosen missing: the next") << QList<bool>{true, false, true} << 1 << QStringList{"A", "C"} << "C";
        QTest::newRow("chosen missing, last: the one before") << QList<bool>{true, true, false} << 2 << QStringList{"A", "B"} << "B";
        // With every file missing the list is empty and nothing is played.
        QTest::newRow("every file missing") << QList<bool>{false, false} << 0 << QStringList{} << QString();
    }
    void playerWarnsOncePerMissingFileAndStartsOnTheChosen()
    {
        QFETCH(QList<bool>, exists);
        QFETCH(int, chosen);
        QFETCH(QStringList, listed);
        QFETCH(QString, played);
        ScriptedDialogs dialogs;
        RecordingMediaPlayer *player = nullptr;
        // The factory hands the form a recording player and keeps a pointer to it, so the test can
        // read what was played and stopped.
        MediaPlayer::setFactory([&] {
            auto p = std::make_unique<RecordingMediaPlayer>();
            player = p.get();
            return p;
        });
        QList<VideoRow> rows;
        int missing = 0;
        for (int i = 0; i < exists.size(); ++i) {
            const QString name = QString(QChar('A' + i));
            const QString file = dir.filePath("Vd" + name + ".mp4");
            // dir is shared by all rows, so a file left by an earlier row is removed before
            // deciding whether this one exists.
            QFile::remove(file);
            if (exists[i]) {
                QFile f(file);
                // Opening for writing creates an empty file, which is enough for it to count as
                // present.
                f.open(QIODevice::WriteOnly);
            } else {
                ++missing;
            }
            rows.append({name, file});
        }
        {
            TFrm_Videos v(rows, chosen);
            v.Form_Usado = "Visitas";
            QVERIFY(v.Lbx_Lista->isHidden());
            v.show();
            v.FormActivate(); // runs once
            // One warning for each missing file, all with the same caption and text prefix, the
            // file's path following.
            QCOMPARE(dialogs.requests.size(), missing);
            for (const auto &r : dialogs.requests) {
                QCOMPARE(r.caption, QString(" Vídeo não Localizado."));
                QVERIFY(r.text.startsWith("Não foi possível localizar o Vídeo. \rVerifique se o Vídeo não foi Apagado ou Removido. "
                                          "\rCaminho e Nome do Vídeo: \r"));
            }
            QStringList titles;
            for (int i = 0; i < v.Lbx_Lista->count(); ++i)
                titles << v.Lbx_Lista->item(i)->text();
            QCOMPARE(titles, listed);
            // The only thing played after activation is the chosen file, or its replacement.
            QCOMPARE(player->played, played.isEmpty() ? QStringList{} : QStringList{dir.filePath("Vd" + played + ".mp4")});
            if (!listed.isEmpty()) {
                // Another title plays on a double-click.
                v.Lbx_Lista->setCurrentRow(0);
                v.Lbx_ListaDblClick();
                QCOMPARE(player->played.last(), dir.filePath("Vd" + listed.first() + ".mp4"));
                // A double-click plays the selected title and sets Id to its row, here 0.
                QCOMPARE(v.Id, 0);
            }
            // The panel button toggles the list: shown after the first press, hidden after the
            // second.
            v.Btn_PainelClick();
            QVERIFY(!v.Lbx_Lista->isHidden());
            v.Btn_PainelClick();
            QVERIFY(v.Lbx_Lista->isHidden());
            v.close();
            // Closing the form stops the player.
            QVERIFY(player->stops >= 1);
            QVERIFY(!player->playing);
        }
        // Clearing the factory keeps later tests off the recording player.
        MediaPlayer::setFactory(nullptr);
    }

    void fullScreenAndBack()
    {
        RecordingMediaPlayer *player = nullptr;
        MediaPlayer::setFactory([&] {
            auto p = std::make_unique<RecordingMediaPlayer>();
            player = p.get();
            return p;
        });
        // The full-screen path is tested with no videos at all.
        TFrm_Videos v({}, 0);
        v.show();
        v.Btn_TelaIntClick();
        QVERIFY(player->fullScreen);
        // Escape takes the player out of full screen but leaves the window open.
        QTest::keyClick(&v, Qt::Key_Escape);
        QVERIFY(!player->fullScreen);
        QVERIFY(v.isVisible());
        MediaPlayer::setFactory(nullptr);
    }
};

QTEST_MAIN(TestSlides)
#include "TestSlides.moc"
