#include "core/SubRecordEditor.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "platform/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PageGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Atencao = QStringLiteral(" Atenção");

} // namespace

QStringList SubRecordSpec::keptInReadOnly(const QString &suffix)
{
    return {QStringLiteral("Btn_FchEdc") + suffix, QStringLiteral("Btn_Ouv") + suffix};
}

SubRecordEditor::SubRecordEditor(RecordScreen *screen, SubRecordSpec spec)
    : QObject(screen), m_screen(screen), m_spec(std::move(spec))
{
    if (!m_spec.dataset)
        throw Error(QStringLiteral("Editor de sub-registro sem a sua consulta"));
    RecordScreen::requireIdentifier(m_spec.table);
    RecordScreen::requireIdentifier(m_spec.key);
    if (!m_spec.link.isEmpty())
        RecordScreen::requireIdentifier(m_spec.link);
    const QString sfx = m_spec.suffix;
    const QString g = m_spec.gridName.isEmpty() ? sfx : m_spec.gridName;
    if (m_spec.nounState.isEmpty())
        m_spec.nounState = m_spec.nounOpen;

    m_page = new QWidget;
    auto *tabLayout = new QVBoxLayout(m_page);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);

    auto *listPanel = new QWidget(m_page);
    listPanel->setObjectName(QStringLiteral("Pnl_") + sfx);
    auto *listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    m_grid = new ListGrid(listPanel);
    m_grid->setObjectName(QStringLiteral("GRD_") + g);
    m_grid->setViewName(QStringLiteral("GRV_") + g);
    m_grid->setImages(m_spec.images);
    m_grid->setDataset(m_spec.dataset);
    m_grid->beginUpdate();
    m_grid->clearColumns();
    for (const ListColumn &c : std::as_const(m_spec.columns))
        m_grid->addColumn(c);
    m_grid->endUpdate();
    m_grid->setEmptyText(QString());
    m_grid->setFilterTranslation(true);
    listLayout->addWidget(m_grid, 1);

    auto *bar = new QWidget(listPanel);
    bar->setObjectName(QStringLiteral("Pnl_Botoes") + sfx);
    bar->setFixedHeight(40);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    m_navigator = new Navigator(bar);
    m_navigator->setObjectName(QStringLiteral("Nvg_") + sfx);
    m_navigator->setDataset(m_spec.dataset);
    barLayout->addWidget(m_navigator);
    if (!m_spec.singleRow)
        barLayout->addWidget(makeButton(bar, QStringLiteral("Btn_Inc"), QStringLiteral(" Incluir"), QStringLiteral("Incluir"), 10));
    barLayout->addWidget(makeButton(bar, QStringLiteral("Btn_Alt"), QStringLiteral(" Alterar"), QStringLiteral("Alterar"), 10));
    if (!m_spec.singleRow)
        barLayout->addWidget(makeButton(bar, QStringLiteral("Btn_Apg"), QStringLiteral("Apagar"), QStringLiteral("Apagar"), 10));
    barLayout->addWidget(makeButton(bar, QStringLiteral("Btn_Grv"), QStringLiteral("Gravar"), QStringLiteral("Gravar"), 20));
    barLayout->addWidget(makeButton(bar, QStringLiteral("Btn_Canc"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), 20));
    barLayout->addStretch();
    listLayout->addWidget(bar);
    tabLayout->addWidget(listPanel, 1);

    m_panel = new EditPanel(m_page);
    m_panel->setObjectName(QStringLiteral("Pnl_Edc") + sfx);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    m_status = new QLabel(m_panel);
    m_status->setObjectName(QStringLiteral("LBL_STS") + sfx);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    m_status->setContentsMargins(6, 2, 6, 2);
    panelLayout->addWidget(m_status);
    auto *strip = new QWidget(m_panel);
    strip->setObjectName(QStringLiteral("PNL_STS") + sfx);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 0, 4, 0);
    QPushButton *ouvir = makeButton(strip, QStringLiteral("Btn_Ouv"), {}, QStringLiteral("Ouvir Dados"), 10);
    ouvir->setIcon(strip->style()->standardIcon(QStyle::SP_MediaVolume));
    QPushButton *fecha = makeButton(strip, QStringLiteral("Btn_FchEdc"), {}, QStringLiteral("Fechar Aba de Edição"), 10);
    fecha->setIcon(strip->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    stripLayout->addWidget(ouvir);
    stripLayout->addStretch();
    stripLayout->addWidget(fecha);
    panelLayout->addWidget(strip);
    m_editPages = new QTabWidget(m_panel);
    m_editPages->setObjectName(m_spec.pagesName.isEmpty() ? QStringLiteral("Pgc_") + sfx : m_spec.pagesName);
    panelLayout->addWidget(m_editPages, 1);
    tabLayout->addWidget(m_panel);

    for (int p = 0; p < m_spec.pages.size(); ++p) {
        const RecordEditorPage &page = m_spec.pages[p];
        auto *ed = new RecordEditor(m_editPages);
        ed->setObjectName(!page.name.isEmpty() ? page.name : QStringLiteral("VGR_%1%2").arg(g, p ? QString::number(p + 1) : QString()));
        ed->setImages(m_spec.images);
        ed->setDataset(page.dataset ? page.dataset : m_spec.dataset);
        ed->setKeyFilter(screen->spec().keyFilter);
        RecordScreen::fillEditor(ed, page.items, page.headerWidth);
        m_editPages->addTab(ed, page.caption.isEmpty() ? m_spec.nounOpen : page.caption);
        m_editors.append(ed);
    }

    m_tab = screen->addPage(m_page, m_spec.tabName, m_spec.tabCaption, [this] { reload(); }, m_grid);

    m_oldState = m_spec.dataset->state();
    connect(m_spec.dataset, &Dataset::stateChanged, this, &SubRecordEditor::DsStateChange);
    connect(m_grid, &ListGrid::doubleClicked, this, [this] { ErrorReport::guarded([this] { GRVDblClick(); }); });
    auto wire = [this](const QString &prefix, void (SubRecordEditor::*handler)()) {
        if (QPushButton *b = button(prefix))
            connect(b, &QPushButton::clicked, this, [this, handler] { ErrorReport::guarded([this, handler] { (this->*handler)(); }); });
    };
    wire(QStringLiteral("Btn_Inc"), &SubRecordEditor::Btn_IncClick);
    wire(QStringLiteral("Btn_Alt"), &SubRecordEditor::Btn_AltClick);
    wire(QStringLiteral("Btn_Apg"), &SubRecordEditor::Btn_ApgClick);
    wire(QStringLiteral("Btn_Grv"), &SubRecordEditor::Btn_GrvClick);
    wire(QStringLiteral("Btn_Canc"), &SubRecordEditor::Btn_CancClick);
    wire(QStringLiteral("Btn_FchEdc"), &SubRecordEditor::Btn_FchEdcClick);
    wire(QStringLiteral("Btn_Ouv"), &SubRecordEditor::Btn_OuvClick);
    // A new tab's buttons start as the screen's are now.
    fControlButtons(screen, !screen->Alterando());
}

QPushButton *SubRecordEditor::makeButton(QWidget *parent, const QString &prefix, const QString &text, const QString &hint, int tag)
{
    return RecordScreen::makeButton(parent, prefix + m_spec.suffix, text, hint, tag);
}

QPushButton *SubRecordEditor::button(const QString &prefix) const
{
    return m_page ? m_page->findChild<QPushButton *>(prefix + m_spec.suffix) : nullptr;
}

QString SubRecordEditor::currentKey() const
{
    Dataset *ds = m_spec.dataset;
    if (!ds->isActive() || ds->recNo() < 0 || !ds->hasField(m_spec.key))
        return {};
    return ds->value(m_spec.key).toString();
}

bool SubRecordEditor::recordCheck()
{
    if (m_spec.recordCheck)
        return m_spec.recordCheck();
    return m_screen->Verifica();
}

void SubRecordEditor::setEditing(bool on)
{
    for (RecordEditor *e : std::as_const(m_editors))
        e->setEditing(on);
}

void SubRecordEditor::setStatus(Dataset::State state, const QString &noun)
{
    const auto &w = RecordScreen::dsEditModesStr;
    switch (state) {
    case Dataset::State::Browse: m_status->setText(w[0] + ' ' + noun); break;
    case Dataset::State::Edit: m_status->setText(w[1] + ' ' + noun); break;
    case Dataset::State::Insert: m_status->setText(w[2] + ' ' + noun); break;
    case Dataset::State::Inactive: break;
    }
}

void SubRecordEditor::reload()
{
    if (m_spec.onShow) {
        m_spec.onShow();
        return;
    }
    if (!m_spec.reloadOnShow || m_spec.link.isEmpty() || m_spec.dataset->isEditing())
        return;
    const QString parent = m_spec.parentKey ? m_spec.parentKey() : m_screen->currentKey();
    Dataset *ds = m_spec.dataset;
    ds->close();
    ds->setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2").arg(m_spec.table, m_spec.link));
    ds->setParam(m_spec.link, parent);
    ds->open();
}

// ---- the edit panel --------------------------------------------------------------------------------------

void SubRecordEditor::GRVDblClick()
{
    if (m_panel->isHidden()) {
        for (RecordEditor *e : std::as_const(m_editors))
            e->beginUpdate();
        m_panel->slideOpen(m_screen->height());
        for (RecordEditor *e : std::as_const(m_editors))
            e->endUpdate();
    }
    m_screen->pageGuard()->forcePage(m_tab);
    if (RecordEditor *e = editor(0))
        e->setFocus();
    setStatus(m_spec.dataset->isActive() ? m_spec.dataset->state() : Dataset::State::Browse, m_spec.nounOpen);
}

void SubRecordEditor::Btn_FchEdcClick()
{
    for (RecordEditor *e : std::as_const(m_editors))
        e->beginUpdate();
    m_panel->slideShut();
    for (RecordEditor *e : std::as_const(m_editors))
        e->endUpdate();
}

void SubRecordEditor::focusFirstRow()
{
    if (!m_spec.firstRow.isEmpty())
        for (int p = 0; p < m_editors.size(); ++p)
            if (m_editors[p]->hasRow(m_spec.firstRow)) {
                m_editPages->setCurrentIndex(p);
                m_editors[p]->focusRow(m_spec.firstRow);
                return;
            }
    if (RecordEditor *e = editor(0))
        e->focusFirstWritable();
}

// ---- the cycle -------------------------------------------------------------------------------------------

void SubRecordEditor::startEditing()
{
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    fControlButtons(m_screen, false);
    GRVDblClick();
    setEditing(true);
}

void SubRecordEditor::endEditing()
{
    fControlButtons(m_screen, true);
    QPushButton *first = button(m_spec.singleRow ? QStringLiteral("Btn_Alt") : QStringLiteral("Btn_Inc"));
    if (first && first->isEnabled() && first->isVisible())
        first->setFocus();
    setEditing(false);
    m_grid->setEnabled(true);
    m_screen->setAlterando(false);
}

void SubRecordEditor::newRowValues()
{
    Dataset *ds = m_spec.dataset;
    ds->setValue(m_spec.key, m_screen->nextCode(m_spec.key, m_spec.table));
    if (!m_spec.link.isEmpty())
        ds->setValue(m_spec.link, m_spec.parentKey ? m_spec.parentKey() : m_screen->currentKey());
    for (const FixedValue &f : std::as_const(m_spec.fixedValues))
        ds->setValue(f.column, f.value ? f.value() : QVariant());
    Dataset *p = m_screen->v_Qry_Parametro();
    if (!p || !p->isActive() || p->recNo() < 0)
        return;
    for (const DefaultCopy &d : std::as_const(m_spec.defaults)) {
        const QString from = d.defaultColumn.isEmpty() ? d.column : d.defaultColumn;
        if (!p->hasField(from))
            continue;
        if (d.numeric) {
            ds->setValue(d.column, p->fieldByName(from).asInteger());
        } else {
            const QString text = p->fieldByName(from).asString();
            if (!text.trimmed().isEmpty())
                ds->setValue(d.column, text);
        }
    }
}

void SubRecordEditor::Btn_IncClick()
{
    if (m_screen->isReadOnlyMode() || m_spec.singleRow)
        return;
    if (m_spec.checkBeforeInsert && recordCheck())
        return;
    editStep(
        [this] {
            if (!m_spec.dataset->isActive())
                reload();
            appendRow();
        },
        true);
}

void SubRecordEditor::Btn_AltClick()
{
    if (m_screen->isReadOnlyMode())
        return;
    Dataset *ds = m_spec.dataset;
    if (m_spec.singleRow) {
        if (recordCheck())
            return;
        // The one row is made on the first change.
        editStep(
            [this, ds] {
                if (!ds->isActive())
                    reload();
                if (!currentKey().isEmpty())
                    ds->edit();
                else
                    appendRow();
            },
            true);
    } else {
        if (currentKey().isEmpty()) {
            Dialogs::warning(Atencao, m_spec.msgNoRowToChange);
            return;
        }
        if (m_spec.focusBeforeChange && !m_screen->takeFocus(button(QStringLiteral("Btn_Alt"))))
            return;
        editStep([ds] { ds->edit(); }, false);
    }
}

void SubRecordEditor::appendRow()
{
    m_spec.dataset->append();
    newRowValues();
}

void SubRecordEditor::editStep(const std::function<void()> &step, bool cancelOnFailure)
{
    // The screen is editing before the panel slides open (see RecordScreen::editStep).
    m_screen->setAlterando(true);
    startEditing();
    try {
        step();
    } catch (...) {
        // Nothing half-made stays: a new row goes and the screen browses again.
        if (cancelOnFailure)
            m_spec.dataset->cancel();
        endEditing();
        throw;
    }
    m_grid->setEnabled(false);
    focusFirstRow();
}

bool SubRecordEditor::validar() { return RecordScreen::passesChecks(m_spec.required, m_spec.dataset, m_spec.validate, {}); }

void SubRecordEditor::Btn_GrvClick()
{
    for (RecordEditor *e : std::as_const(m_editors))
        if (!e->commit())
            return;
    if (!validar())
        return;
    // Browsing again only once the row is stored, so a refused post can be retried or cancelled.
    if (m_spec.dataset->isEditing())
        m_spec.dataset->post();
    endEditing();
}

void SubRecordEditor::Btn_CancClick()
{
    endEditing();
    if (m_spec.dataset->isEditing())
        m_spec.dataset->cancel();
}

void SubRecordEditor::Btn_ApgClick()
{
    if (m_screen->isReadOnlyMode() || m_spec.singleRow)
        return;
    if (currentKey().isEmpty()) {
        Dialogs::warning(Atencao, m_spec.msgNoRowToDelete);
        return;
    }
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    QPushButton *inc = button(QStringLiteral("Btn_Inc"));
    if (inc && inc->isEnabled())
        inc->setFocus();
    if (!Dialogs::confirm(Atencao, m_spec.msgDeleteQuestion))
        return;
    m_spec.dataset->remove();
}

void SubRecordEditor::Btn_OuvClick()
{
    if (m_spec.checkBeforeReadAloud && recordCheck())
        return;
    if (m_spec.readAloudNeedsRow && currentKey().isEmpty())
        return;
    if (TVoz *voz = m_screen->Voz())
        voz->FalarDados(m_spec.dataset, m_spec.readAloudFields, m_spec.readAloudCaptions,
                        QList<int>(m_spec.readAloudFields.size(), 0));
}

void SubRecordEditor::DsStateChange()
{
    Dataset *ds = m_spec.dataset;
    m_navigator->setEnabled(!ds->isEditing());
    const Dataset::State st = ds->state();
    if (st != Dataset::State::Inactive && st != m_oldState) {
        setStatus(st, m_spec.nounState);
        m_oldState = st;
    }
}
