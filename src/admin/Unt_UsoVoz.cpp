/*
 * Edits the logged-in user's voice and speech rate in the CADPARAMETRO row that
 * TParametro::CarregaVoz opens for that user. The controls stay disabled while browsing. Alterar
 * puts the dataset into edit or append, Gravar writes the combo's index and posts, and Cancelar
 * discards; both of the last two end in fimEdicao. The slider writes VELOCVOZ into the record as
 * it moves, and carregaVelocidade pulls the stored value back whenever the dataset's state changes
 * or it is reset; m_carregando keeps the two from feeding each other. release tears down the
 * dataset and the voice once, whether it is called from close, from reject or from the destructor.
 */
#include "admin/Unt_UsoVoz.h"

#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "admin/Cls_Parametro.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/ui/ErrorReport.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

TFrm_UsoVoz::TFrm_UsoVoz(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_UsoVoz"));
    setWindowTitle(QStringLiteral("Uso de Voz"));
    FormCreate();
}

TFrm_UsoVoz::~TFrm_UsoVoz() { release(); }

// Null before FormCreate creates the TParametro and after release resets it.
Dataset *TFrm_UsoVoz::dataset() const { return m_parametro ? m_parametro->Qry_Geral() : nullptr; }

void TFrm_UsoVoz::FormCreate()
{
    const ScreenLogin &login = RecordScreen::login();
    // Kept for the CDUSUARIO of a row appended in Btn_AltDiversClick.
    m_usuario = login.CodUsuario;

    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Voz para Ler os Dados do Sistema."), this));
    Cbx_Voz = new QComboBox(this);
    Cbx_Voz->setObjectName(QStringLiteral("Cbx_Voz"));
    Cbx_Voz->setToolTip(QStringLiteral("Escolha a Voz a ser usada"));
    // Voice and rate start disabled: Btn_AltDiversClick enables the combo, and carregaVelocidade
    // enables the slider.
    Cbx_Voz->setEnabled(false);
    v->addWidget(Cbx_Voz);
    v->addWidget(new QLabel(QStringLiteral("Velocidade da Voz, para a Leitura dos Dados"), this));
    DBTr_Velocidade = new QSlider(Qt::Horizontal, this);
    DBTr_Velocidade->setObjectName(QStringLiteral("DBTr_Velocidade"));
    // The rate runs from -8 to 8 in steps of one, and the test button passes it unchanged to
    // setRate.
    DBTr_Velocidade->setRange(-8, 8);
    DBTr_Velocidade->setTickPosition(QSlider::TicksBelow);
    DBTr_Velocidade->setTickInterval(1);
    DBTr_Velocidade->setEnabled(false);
    v->addWidget(DBTr_Velocidade);
    auto *teste = new QHBoxLayout;
    Edt_TestVeloc = new QLineEdit(QStringLiteral("O Senhor é meu pastor nada me faltará"), this);
    Edt_TestVeloc->setObjectName(QStringLiteral("Edt_TestVeloc"));
    teste->addWidget(Edt_TestVeloc, 1);
    auto botao = [this](const QString &nome, const QString &texto, const QString &dica, int tag) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setAutoDefault(false);
        ButtonTag::set(b, tag);
        return b;
    };
    Btn_TestVeloci = botao(QStringLiteral("Btn_TestVeloci"), QStringLiteral("Testar"), QStringLiteral("Testar Velocidade"), ButtonTag::EnabledBrowsing);
    teste->addWidget(Btn_TestVeloci);
    v->addLayout(teste);
    auto *botoes = new QHBoxLayout;
    Btn_AltDivers = botao(QStringLiteral("Btn_AltDivers"), QStringLiteral(" Alterar"), QStringLiteral("Alterar"), ButtonTag::EnabledBrowsing);
    Btn_GravDivers = botao(QStringLiteral("Btn_GravDivers"), QStringLiteral("Gravar"), QStringLiteral("Gravar"), ButtonTag::VisibleEditing);
    Btn_CancDivers = botao(QStringLiteral("Btn_CancDivers"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), ButtonTag::VisibleEditing);
    botoes->addWidget(Btn_AltDivers);
    botoes->addWidget(Btn_GravDivers);
    botoes->addWidget(Btn_CancDivers);
    botoes->addStretch();
    v->addLayout(botoes);
    connect(Btn_TestVeloci, &QPushButton::clicked, this, &TFrm_UsoVoz::Btn_TestVelociClick);
    connect(Btn_AltDivers, &QPushButton::clicked, this, &TFrm_UsoVoz::Btn_AltDiversClick);
    connect(Btn_GravDivers, &QPushButton::clicked, this, &TFrm_UsoVoz::Btn_GravDiversClick);
    connect(Btn_CancDivers, &QPushButton::clicked, this, &TFrm_UsoVoz::Btn_CancDiversClick);
    setFixedSize(460, 210);

    m_parametro = std::make_unique<TParametro>(login.Conexao);
    m_parametro->CarregaVoz(m_usuario);
    Dataset *ds = dataset();
    SetCamposSetEstComp({ds}, {});
    // The slider writes VELOCVOZ only while the record is in edit and carregaVelocidade is not
    // setting it; a failing setValue is caught by ErrorReport::guarded.
    connect(DBTr_Velocidade, &QSlider::valueChanged, this, [this](int valor) {
        Dataset *ds = dataset();
        if (!m_carregando && ds && ds->isEditing())
            ErrorReport::guarded([&] { ds->setValue(QStringLiteral("VELOCVOZ"), valor); });
    });
    // Any state change or reset of the dataset reloads the slider's value and its enabled state.
    connect(ds, &Dataset::stateChanged, this, &TFrm_UsoVoz::carregaVelocidade);
    connect(ds, &Dataset::reset, this, &TFrm_UsoVoz::carregaVelocidade);
    carregaVelocidade();

    const QList<VoiceInfo> vozes = SpeechEngine::instance().voices();
    for (const VoiceInfo &voz : vozes)
        Cbx_Voz->addItem(voz.name);
    // With no voice to choose from there is nothing to test.
    if (vozes.isEmpty())
        Btn_TestVeloci->setToolTip(TVoz::mensagemSemVoz());
    // VOZUSAR holds the combo index as text, for example "2" for the third voice. A blank value,
    // or no current row, leaves the combo at its first item.
    const QString vozUsar = ds->recNo() >= 0 ? ds->fieldByName(QStringLiteral("VOZUSAR")).asString().trimmed() : QString();
    if (!vozUsar.isEmpty())
        Cbx_Voz->setCurrentIndex(vozUsar.toInt());
    // TVoz gets the same index; a blank value gives 0, and so does non-numeric text through toInt.
    m_voz = std::make_unique<TVoz>(vozUsar.isEmpty() ? 0 : vozUsar.toInt());

    AplicaSkinSeparado(this, login.Skin_Uso, login.UsaSkin);
}

void TFrm_UsoVoz::carregaVelocidade()
{
    Dataset *ds = dataset();
    if (!ds)
        return;
    m_carregando = true;
    // With no active or positioned record, the slider shows 0.
    DBTr_Velocidade->setValue(ds->isActive() && ds->recNo() >= 0 ? ds->fieldByName(QStringLiteral("VELOCVOZ")).asInteger() : 0);
    // The slider is enabled only while this window's edit is open and the dataset reports editing.
    DBTr_Velocidade->setEnabled(m_alterando && ds->isEditing());
    m_carregando = false;
}

void TFrm_UsoVoz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on the first show only, passing true as fimEdicao does; Btn_AltDiversClick passes
    // false.
    if (!m_shown) {
        m_shown = true;
        fControlButtons(this, true);
    }
}

void TFrm_UsoVoz::Btn_AltDiversClick()
{
    Dataset *ds = dataset();
    // A second click while editing, a missing dataset or a disabled button does nothing.
    if (m_alterando || !ds || !Btn_AltDivers->isEnabled())
        return;
    Btn_AltDivers->setFocus();
    m_alterando = true;
    fControlButtons(this, false);
    ErrorReport::guarded([&] {
        SetCamposSetEstComp({ds}, {});
        if (ds->isEmpty()) {
            // A user without a settings row gets one when Gravar posts it.
            ds->append();
            ds->setValue(QStringLiteral("CDUSUARIO"), m_usuario);
        } else {
            ds->edit();
        }
    });
    carregaVelocidade();
    Cbx_Voz->setEnabled(true);
}

void TFrm_UsoVoz::fimEdicao()
{
    m_alterando = false;
    fControlButtons(this, true);
    if (Btn_AltDivers->isEnabled())
        Btn_AltDivers->setFocus();
    SetCamposSetEstComp({dataset()}, {});
    carregaVelocidade();
    Cbx_Voz->setEnabled(false);
}

void TFrm_UsoVoz::Btn_GravDiversClick()
{
    Dataset *ds = dataset();
    if (!m_alterando || !ds)
        return;
    const bool ok = ErrorReport::guarded([&] {
        // The combo's index is written as text, so index 1 becomes "1"; a dataset that is no
        // longer in edit state is not posted.
        ds->setValue(QStringLiteral("VOZUSAR"), QString::number(Cbx_Voz->currentIndex()));
        if (ds->isEditing())
            ds->post();
    });
    // fimEdicao runs only if both steps succeed, so a failed post leaves the edit open for another
    // try or for Cancelar.
    if (ok)
        fimEdicao();
}

void TFrm_UsoVoz::Btn_CancDiversClick()
{
    Dataset *ds = dataset();
    if (!m_alterando || !ds)
        return;
    ErrorReport::guarded([&] {
        if (ds->isEditing())
            ds->cancel();
    });
    // Unlike Gravar, the edit ends even when cancel throws.
    fimEdicao();
}

void TFrm_UsoVoz::Btn_TestVelociClick()
{
    if (!m_voz || !m_voz->SpVoice)
        return;
    // Uses the slider's current value, saved or not, so a rate can be heard before Gravar.
    m_voz->SpVoice->setRate(DBTr_Velocidade->value());
    m_voz->Falar(Edt_TestVeloc->text());
}

void TFrm_UsoVoz::closeEvent(QCloseEvent *event)
{
    Dataset *ds = dataset();
    // While the record is in edit the window refuses to close; Gravar or Cancelar must come first.
    if (ds && ds->isEditing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    release();
}

void TFrm_UsoVoz::reject()
{
    Dataset *ds = dataset();
    // Esc and other rejects are ignored during an edit for the same reason.
    if (ds && ds->isEditing())
        return;
    release();
    QDialog::reject();
}

void TFrm_UsoVoz::release()
{
    // m_released makes the teardown run once, although close, reject and the destructor can each
    // call release.
    if (m_released)
        return;
    m_released = true;
    if (Dataset *ds = dataset()) {
        // The dataset is disconnected first, so closing it does not call carregaVelocidade on a
        // window being torn down.
        disconnect(ds, nullptr, this, nullptr);
        ds->close();
    }
    // Destruir runs on the TVoz before it is freed.
    if (m_voz)
        m_voz->Destruir();
    m_voz.reset();
    m_parametro.reset();
}
