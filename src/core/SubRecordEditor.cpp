/*
 * Builds and runs one tab of a record screen: a grid lists the sub-rows of the current record and
 * a panel below it edits them. The constructor lays out the grid, the navigator, the button bar
 * and one RecordEditor per spec page. It registers the tab with the screen, with reload() as the
 * tab's callback. It then hands the dataset and widgets to an EditCycle, which carries out the
 * begin, save, cancel and panel steps. Button handlers only decide whether an action may start and
 * which row it acts on. A single-row spec has no Incluir or Apagar and creates its one row on the
 * first Alterar.
 */
#include "core/SubRecordEditor.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/UnitOfWork.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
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

// The names get the suffix appended: suffix "Itens" gives Btn_FchEdcItens and Btn_OuvItens.
QStringList SubRecordSpec::keptInReadOnly(const QString &suffix)
{
    return {QStringLiteral("Btn_FchEdc") + suffix, QStringLiteral("Btn_Ouv") + suffix};
}

SubRecordEditor::SubRecordEditor(RecordScreen *screen, SubRecordSpec spec)
    : QObject(screen), m_screen(screen), m_spec(std::move(spec))
{
    // Every later step binds to this dataset (grid, navigator, editors, cycle, state signal), so a
    // spec without one is rejected at once.
    if (!m_spec.dataset)
        throw Error(QStringLiteral("Editor de sub-registro sem a sua consulta"));
    // Table, key and link are spliced into reload()'s SQL text, so each is checked here. An empty
    // link is allowed because it turns reload off.
    RecordScreen::requireIdentifier(m_spec.table);
    RecordScreen::requireIdentifier(m_spec.key);
    if (!m_spec.link.isEmpty())
        RecordScreen::requireIdentifier(m_spec.link);
    const QString sfx = m_spec.suffix;
    // g names the grid, its view and the editors, and falls back to the suffix when gridName is
    // empty.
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

    auto orDefault = [](const QString &name, const QString &fallback) { return name.isEmpty() ? fallback : name; };
    m_bar = new QWidget(listPanel);
    m_bar->setObjectName(orDefault(m_spec.barName, QStringLiteral("Pnl_Botoes") + sfx));
    m_bar->setFixedHeight(40);
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    m_navigator = new Navigator(m_bar);
    m_navigator->setObjectName(orDefault(m_spec.navigatorName, QStringLiteral("Nvg_") + sfx));
    m_navigator->setDataset(m_spec.dataset);
    barLayout->addWidget(m_navigator);
    using T = QStyle;
    const int browsing = ButtonTag::EnabledBrowsing, editing = ButtonTag::VisibleEditing;
    // A single-row spec gets no Btn_Inc or Btn_Apg, so wire() below finds no button for them and
    // connects nothing.
    if (!m_spec.singleRow)
        barLayout->addWidget(makeButton(m_bar, QStringLiteral("Btn_Inc"), QStringLiteral(" Incluir"), QStringLiteral("Incluir"), browsing, T::SP_FileIcon));
    barLayout->addWidget(makeButton(m_bar, QStringLiteral("Btn_Alt"), QStringLiteral(" Alterar"), QStringLiteral("Alterar"), browsing,
                                    T::SP_FileDialogDetailedView));
    if (!m_spec.singleRow)
        barLayout->addWidget(makeButton(m_bar, QStringLiteral("Btn_Apg"), QStringLiteral("Apagar"), QStringLiteral("Apagar"), browsing, T::SP_TrashIcon));
    barLayout->addWidget(makeButton(m_bar, QStringLiteral("Btn_Grv"), QStringLiteral("Gravar"), QStringLiteral("Gravar"), editing, T::SP_DialogSaveButton));
    barLayout->addWidget(makeButton(m_bar, QStringLiteral("Btn_Canc"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), editing,
                                    T::SP_DialogCancelButton));
    barLayout->addStretch();
    listLayout->addWidget(m_bar);
    tabLayout->addWidget(listPanel, 1);

    // The read-aloud button's name may come from buttonNames, but the close button's only from
    // closeName. button() follows the same rule when it looks them up.
    const EditCycle::Panel panel = EditCycle::buildPanel(
        m_page, {orDefault(m_spec.panelName, QStringLiteral("Pnl_Edc") + sfx), {}, orDefault(m_spec.statusName, QStringLiteral("LBL_STS") + sfx),
                 orDefault(m_spec.statusBarName, QStringLiteral("PNL_STS") + sfx), m_spec.buttonNames.value(QStringLiteral("Btn_Ouv"), QStringLiteral("Btn_Ouv") + sfx),
                 orDefault(m_spec.closeName, QStringLiteral("Btn_FchEdc") + sfx),
                 m_spec.pagesName.isEmpty() ? QStringLiteral("Pgc_") + sfx : m_spec.pagesName});
    m_panel = panel.panel;
    m_status = panel.status;
    m_editPages = panel.pages;
    tabLayout->addWidget(m_panel);

    for (int p = 0; p < m_spec.pages.size(); ++p) {
        const RecordEditorPage &page = m_spec.pages[p];
        QWidget *pagina = nullptr;
        if (!page.pageName.isEmpty()) {
            pagina = new QWidget(m_editPages);
            pagina->setObjectName(page.pageName);
            auto *pl = new QVBoxLayout(pagina);
            pl->setContentsMargins(0, 0, 0, 0);
        }
        // Without a pageName the editor itself becomes the tab. With one, it sits inside a named
        // wrapper page.
        auto *ed = new RecordEditor(pagina ? pagina : static_cast<QWidget *>(m_editPages));
        if (pagina)
            pagina->layout()->addWidget(ed);
        // Unnamed editors get VGR_ plus g, with the page number from the second page on: g "Itens"
        // yields VGR_Itens, VGR_Itens2, VGR_Itens3.
        ed->setObjectName(!page.name.isEmpty() ? page.name : QStringLiteral("VGR_%1%2").arg(g, p ? QString::number(p + 1) : QString()));
        ed->setImages(m_spec.images);
        ed->setDataset(page.dataset ? page.dataset : m_spec.dataset);
        ed->setKeyFilter(screen->spec().keyFilter);
        // A positive spec headerWidth overrides each page's own.
        RecordScreen::fillEditor(ed, page.items, m_spec.headerWidth > 0 ? m_spec.headerWidth : page.headerWidth);
        m_editPages->addTab(pagina ? pagina : static_cast<QWidget *>(ed), page.caption.isEmpty() ? m_spec.nounOpen : page.caption);
        m_editors.append(ed);
    }

    m_tab = screen->addPage(m_page, m_spec.tabName, m_spec.tabCaption, [this] { reload(); }, m_grid);

    EditCycleSpec cycle;
    cycle.dataset = m_spec.dataset;
    cycle.noun = m_spec.nounOpen;
    cycle.stateNoun = m_spec.nounState;
    cycle.required = m_spec.required;
    cycle.validate = m_spec.validate;
    cycle.fixedValues = m_spec.fixedValues;
    cycle.defaults = m_spec.defaults;
    cycle.firstRow = m_spec.firstRow;
    // Single-row specs start from Btn_Alt because they have no Btn_Inc.
    const QString first = m_spec.singleRow ? QStringLiteral("Btn_Alt") : QStringLiteral("Btn_Inc");
    cycle.firstButton = m_spec.buttonNames.value(first, first + sfx);
    cycle.saveWithRow = m_spec.saveWithRow;
    cycle.savedWithRow = m_spec.savedWithRow;
    m_cycle = new EditCycle(screen, std::move(cycle), this);
    m_cycle->setWidgets(panel, m_editors, m_grid, m_tab);
    // Keeps the navigator disabled while the dataset is editing, so the user cannot move away from
    // an unsaved row.
    connect(m_spec.dataset, &Dataset::stateChanged, this, &SubRecordEditor::DsStateChange);
    // Every handler is wrapped in ErrorReport::guarded, the same wrapper addButton uses for extra
    // buttons.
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

QPushButton *SubRecordEditor::makeButton(QWidget *parent, const QString &prefix, const QString &text, const QString &hint, int tag,
                                         QStyle::StandardPixmap icon)
{
    // A buttonNames entry for the prefix replaces the default of prefix plus suffix. Without one,
    // Btn_Grv with suffix Itens becomes Btn_GrvItens.
    return RecordScreen::makeButton(parent, m_spec.buttonNames.value(prefix, prefix + m_spec.suffix), text, hint, tag, icon);
}

QPushButton *SubRecordEditor::addButton(const QString &name, const QString &text, const QString &hint, int tag,
                                        QStyle::StandardPixmap icon, std::function<void()> onClick, const QString &before)
{
    QPushButton *b = RecordScreen::makeButton(m_bar, name, text, hint, tag, icon);
    auto *bar = static_cast<QBoxLayout *>(m_bar->layout());
    // Only direct children of the bar are searched for `before`. With no match, the button goes
    // after the constructor's stretch, at the far end of the bar.
    QWidget *next = before.isEmpty() ? nullptr : m_bar->findChild<QWidget *>(before, Qt::FindDirectChildrenOnly);
    if (const int at = next ? bar->indexOf(next) : -1; at >= 0)
        bar->insertWidget(at, b);
    else
        bar->addWidget(b);
    if (onClick)
        connect(b, &QPushButton::clicked, this, [onClick] { ErrorReport::guarded(onClick); });
    return b;
}

QPushButton *SubRecordEditor::button(const QString &prefix) const
{
    if (!m_page)
        return nullptr;
    // Btn_FchEdc is looked up by closeName when one is set, matching how the panel named it. The
    // search covers the whole page, not only the bar.
    if (prefix == QLatin1String("Btn_FchEdc") && !m_spec.closeName.isEmpty())
        return m_page->findChild<QPushButton *>(m_spec.closeName);
    return m_page->findChild<QPushButton *>(m_spec.buttonNames.value(prefix, prefix + m_spec.suffix));
}

QString SubRecordEditor::currentKey() const
{
    Dataset *ds = m_spec.dataset;
    // An empty key stands for no current row: a closed dataset, no record position or no key
    // field. Callers use it to refuse Alterar, Apagar and read-aloud.
    if (!ds->isActive() || ds->recNo() < 0 || !ds->hasField(m_spec.key))
        return {};
    return ds->value(m_spec.key).toString();
}

bool SubRecordEditor::recordCheck()
{
    // Callers abandon the action when this returns true.
    if (m_spec.recordCheck)
        return m_spec.recordCheck();
    return m_screen->Verifica();
}

void SubRecordEditor::reload()
{
    // An onShow handler replaces the default reload entirely.
    if (m_spec.onShow) {
        m_spec.onShow();
        return;
    }
    // Skipped while the dataset is editing, so showing the tab again never discards a row being
    // typed.
    if (!m_spec.reloadOnShow || m_spec.link.isEmpty() || m_spec.dataset->isEditing())
        return;
    const QString parent = m_spec.parentKey ? m_spec.parentKey() : m_screen->currentKey();
    Dataset *ds = m_spec.dataset;
    // Closed first because its SQL is replaced. For example, table ITENS, link CODPED and key
    // CODITEM give SELECT * FROM ITENS WHERE CODPED = :CODPED ORDER BY CODITEM, with the parameter
    // set to the parent's key.
    ds->close();
    // In code order, so a reload never depends on where the engine stored the rows.
    ds->setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2").arg(m_spec.table, m_spec.link) +
               (m_spec.key.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + m_spec.key));
    ds->setParam(m_spec.link, parent);
    ds->open();
}

// ---- the edit panel --------------------------------------------------------------------------------------

void SubRecordEditor::GRVDblClick() { m_cycle->openPanel(); }

void SubRecordEditor::Btn_FchEdcClick() { m_cycle->shutPanel(); }

void SubRecordEditor::Btn_IncClick()
{
    // Silently ignored in read-only mode and for single-row specs.
    if (m_screen->isReadOnlyMode() || m_spec.singleRow)
        return;
    if (m_spec.checkBeforeInsert && recordCheck())
        return;
    m_cycle->begin([this] {
        // A closed dataset is reopened for the parent first, so the appended row belongs to the
        // current record.
        if (!m_spec.dataset->isActive())
            reload();
        appendRow();
    });
}

void SubRecordEditor::Btn_AltClick()
{
    if (m_screen->isReadOnlyMode())
        return;
    Dataset *ds = m_spec.dataset;
    if (m_spec.singleRow) {
        // Unlike on the multi-row path, the record check here does not depend on a spec flag.
        if (recordCheck())
            return;
        // The one row is made on the first change.
        m_cycle->begin([this, ds] {
            // Reloads when the dataset is closed or has no current key. It then edits the stored
            // row if one came back, and otherwise appends it.
            if (!ds->isActive() || currentKey().isEmpty())
                reload();
            if (!currentKey().isEmpty())
                ds->edit();
            else
                appendRow();
        });
    } else {
        if (m_spec.checkBeforeChange && recordCheck())
            return;
        if (currentKey().isEmpty()) {
            Dialogs::warning(Atencao, m_spec.msgNoRowToChange);
            return;
        }
        // When focusBeforeChange is set, a refused focus move onto Alterar cancels the change.
        if (m_spec.focusBeforeChange && !m_screen->takeFocus(button(QStringLiteral("Btn_Alt"))))
            return;
        m_cycle->begin([ds] { ds->edit(); });
    }
}

void SubRecordEditor::appendRow()
{
    Dataset *ds = m_spec.dataset;
    // The key is set first, then the link and the cycle's new-row values, and onNewRow runs last,
    // so a spec hook can still overwrite any of them.
    ds->append();
    ds->setValue(m_spec.key, m_screen->nextCode(m_spec.key, m_spec.table));
    if (!m_spec.link.isEmpty())
        ds->setValue(m_spec.link, m_spec.parentKey ? m_spec.parentKey() : m_screen->currentKey());
    m_cycle->newRowValues(m_screen->v_Qry_Parametro());
    if (m_spec.onNewRow)
        m_spec.onNewRow();
}

void SubRecordEditor::Btn_GrvClick()
{
    // Browsing again only once the row is stored, so a refused post can be retried or cancelled.
    m_cycle->save();
}

void SubRecordEditor::Btn_CancClick()
{
    // Captured before cancel(), so the check below sees the state the user cancelled from.
    const bool inserting = m_spec.dataset->state() == Dataset::State::Insert;
    m_cycle->cancel();
    // Another PC may have stored the one row while this one was typing it (its save was then refused): show
    // that row, so that Alterar edits it.
    if (m_spec.singleRow && inserting)
        reload();
}

void SubRecordEditor::Btn_ApgClick()
{
    if (m_screen->isReadOnlyMode() || m_spec.singleRow)
        return;
    if (m_spec.checkBeforeDelete && recordCheck())
        return;
    if (currentKey().isEmpty()) {
        Dialogs::warning(Atencao, m_spec.msgNoRowToDelete);
        return;
    }
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    // Focus goes to Incluir, when that button exists and is enabled, before the question is asked.
    QPushButton *inc = button(QStringLiteral("Btn_Inc"));
    if (inc && inc->isEnabled())
        inc->setFocus();
    if (!Dialogs::confirm(Atencao, m_spec.msgDeleteQuestion))
        return;
    Dataset *ds = m_spec.dataset;
    // Without a cascade or a deleteWithRow hook, the row is removed on its own.
    if (!m_spec.deleteWithRow && !m_spec.cascade) {
        ds->remove();
        return;
    }
    // The key is read before the run, so cascade receives the key of the row the user confirmed.
    const QString key = currentKey();
    UnitOfWork::run(*ds->connection(), QList<Dataset *>{ds} + m_spec.savedWithRow, [this, ds, key] {
        // Inside the unit the steps run in order: dependent rows through cascade, then the row
        // itself, then deleteWithRow. The datasets passed are this one plus savedWithRow.
        if (m_spec.cascade)
            m_spec.cascade(*ds->connection(), key);
        ds->remove();
        if (m_spec.deleteWithRow)
            m_spec.deleteWithRow();
    });
}

void SubRecordEditor::Btn_OuvClick()
{
    if (m_spec.checkBeforeReadAloud && recordCheck())
        return;
    if (m_spec.readAloudNeedsRow && currentKey().isEmpty())
        return;
    // The screen may have no voice. The last list holds one 0 for each field read.
    if (TVoz *voz = m_screen->Voz())
        voz->FalarDados(m_spec.dataset, m_spec.readAloudFields, m_spec.readAloudCaptions,
                        QList<int>(m_spec.readAloudFields.size(), 0));
}

void SubRecordEditor::DsStateChange() { m_navigator->setEnabled(!m_spec.dataset->isEditing()); }
