/*
 * Runs the edit cycle of a record screen. begin opens the edit panel, disables the screen's
 * buttons and list, runs the caller's insert or edit step and focuses the first row. save commits
 * the editors, runs the checks and posts the main dataset with its companions inside one unit of
 * work, while cancel and end put the screen back into browsing. buildPanel makes the widgets that
 * setWidgets later hands in, and stateChanged keeps the status label following the main dataset's
 * state. setWidgets must be called before the cycle for the panel, editors and list to take part.
 */
#include "core/EditCycle.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "core/UnitOfWork.h"
#include "platform/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/PageGuard.h"
#include "platform/ui/RecordEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Atencao = QStringLiteral(" Atenção");

// The same check and text as the dataset's own post, made before anything of the unit is written.
void requireFilled(Dataset *ds)
{
    // Only a dataset in insert or edit is checked, and the first required null field throws, so
    // later fields are not reported.
    if (!ds || !ds->isEditing())
        return;
    for (int i = 0; i < ds->fieldCount(); ++i)
        if (ds->value(i).isNull() && ds->isFieldRequired(i))
            throw Error(QStringLiteral("Field '%1' must have a value").arg(ds->fieldInfo(i).name));
}

QLabel *boldLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

} // namespace

EditCycle::EditCycle(RecordScreen *screen, EditCycleSpec spec, QObject *parent)
    : QObject(parent ? parent : screen), m_screen(screen), m_spec(std::move(spec))
{
    // stateNoun defaults to noun; it is the word shown after a state change.
    if (m_spec.stateNoun.isEmpty())
        m_spec.stateNoun = m_spec.noun;
    if (m_spec.dataset) {
        // The starting state lets stateChanged ignore signals that do not change the state.
        m_oldState = m_spec.dataset->state();
        connect(m_spec.dataset, &Dataset::stateChanged, this, &EditCycle::stateChanged);
    }
}

EditCycle::Panel EditCycle::buildPanel(QWidget *parent, const EditPanelNames &names)
{
    Panel p;
    p.panel = new EditPanel(parent);
    p.panel->setObjectName(names.panel);
    auto *layout = new QVBoxLayout(p.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With a statusStrip name, the label sits in its own strip widget; otherwise it goes straight
    // into the panel with the same margins.
    if (!names.statusStrip.isEmpty()) {
        p.statusStrip = new QWidget(p.panel);
        p.statusStrip->setObjectName(names.statusStrip);
        auto *strip = new QHBoxLayout(p.statusStrip);
        strip->setContentsMargins(6, 2, 6, 2);
        p.status = boldLabel(p.statusStrip, names.status);
        strip->addWidget(p.status);
        strip->addStretch();
        layout->addWidget(p.statusStrip);
    } else {
        p.status = boldLabel(p.panel, names.status);
        p.status->setContentsMargins(6, 2, 6, 2);
        layout->addWidget(p.status);
    }
    auto *bar = new QWidget(p.panel);
    bar->setObjectName(names.bar);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 0, 4, 0);
    p.readAloud = RecordScreen::makeButton(bar, names.readAloud, {}, QStringLiteral("Ouvir Dados"), ButtonTag::EnabledBrowsing,
                                           QStyle::SP_MediaVolume);
    p.close = RecordScreen::makeButton(bar, names.close, {}, QStringLiteral("Fechar Aba de Edição"), ButtonTag::EnabledBrowsing,
                                       QStyle::SP_TitleBarCloseButton);
    barLayout->addWidget(p.readAloud);
    barLayout->addStretch();
    barLayout->addWidget(p.close);
    layout->addWidget(bar);
    p.pages = new QTabWidget(p.panel);
    if (!names.pages.isEmpty())
        p.pages->setObjectName(names.pages);
    // Stretch factor 1 gives the pages all the spare height.
    layout->addWidget(p.pages, 1);
    return p;
}

// Replaces the panel, editors, list and tab; the ones held before are not deleted here.
void EditCycle::setWidgets(const Panel &panel, const QList<RecordEditor *> &editors, QWidget *list, int tab)
{
    m_panel = panel;
    m_editors = editors;
    m_list = list;
    m_tab = tab;
}

bool EditCycle::anyEditing() const
{
    // True when the main dataset or any companion is in insert or edit; null companions are
    // skipped.
    if (m_spec.dataset && m_spec.dataset->isEditing())
        return true;
    for (Dataset *c : m_spec.companions)
        if (c && c->isEditing())
            return true;
    return false;
}

// ---- the panel -------------------------------------------------------------------------------------------

void EditCycle::openPanel()
{
    if (!m_panel.panel)
        return;
    // The editors are wrapped in beginUpdate and endUpdate during the slide so they do not repaint
    // as it moves; an already open panel is not slid again.
    if (m_panel.panel->isHidden()) {
        for (RecordEditor *e : std::as_const(m_editors))
            e->beginUpdate();
        m_panel.panel->slideOpen(m_screen->height());
        for (RecordEditor *e : std::as_const(m_editors))
            e->endUpdate();
    }
    m_screen->showPage(m_tab);
    if (m_panel.pages)
        m_panel.pages->setCurrentIndex(0);
    if (RecordEditor *e = m_editors.value(0))
        e->setFocus();
    if (m_spec.dataset)
        setStatus(m_spec.dataset->isActive() ? m_spec.dataset->state() : Dataset::State::Browse, m_spec.noun);
}

void EditCycle::shutPanel()
{
    if (!m_panel.panel)
        return;
    for (RecordEditor *e : std::as_const(m_editors))
        e->beginUpdate();
    m_panel.panel->slideShut();
    for (RecordEditor *e : std::as_const(m_editors))
        e->endUpdate();
}

void EditCycle::setStatus(Dataset::State state, const QString &noun)
{
    if (!m_panel.status)
        return;
    // dsEditModesStr is read as [0] browse, [1] edit and [2] insert; Edit with the noun "Cliente"
    // shows w[1] followed by " Cliente".
    const auto &w = RecordScreen::dsEditModesStr;
    switch (state) {
    case Dataset::State::Browse: m_panel.status->setText(w[0] + ' ' + noun); break;
    case Dataset::State::Edit: m_panel.status->setText(w[1] + ' ' + noun); break;
    case Dataset::State::Insert: m_panel.status->setText(w[2] + ' ' + noun); break;
    // Inactive leaves the previous text in place.
    case Dataset::State::Inactive: break;
    }
}

void EditCycle::stateChanged()
{
    Dataset *ds = m_spec.dataset;
    const Dataset::State st = ds->state();
    // Inactive is ignored and m_oldState is not updated, so coming back to the last shown state
    // after an inactive spell writes no new text.
    if (st != Dataset::State::Inactive && st != m_oldState) {
        setStatus(st, m_spec.stateNoun);
        m_oldState = st;
    }
}

void EditCycle::focusFirstRow()
{
    // The first page whose editor has the spec's firstRow is shown and that row focused; with no
    // firstRow, or none found, the first editor's first writable row gets the focus.
    if (!m_spec.firstRow.isEmpty())
        for (int p = 0; p < m_editors.size(); ++p)
            if (m_editors[p]->hasRow(m_spec.firstRow)) {
                if (m_panel.pages)
                    m_panel.pages->setCurrentIndex(p);
                m_editors[p]->focusRow(m_spec.firstRow);
                return;
            }
    if (RecordEditor *e = m_editors.value(0))
        e->focusFirstWritable();
}

// ---- the cycle -------------------------------------------------------------------------------------------

void EditCycle::begin(const std::function<void()> &step)
{
    // Editing from the first step on: the panel's slide lets events through, and a window activation
    // arriving then must not put the browsing buttons back before the rows are in insert or edit.
    m_screen->setAlterando(true);
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    // Buttons are disabled before the step runs, so no second action can start meanwhile.
    fControlButtons(m_screen, false);
    openPanel();
    for (RecordEditor *e : std::as_const(m_editors))
        e->setEditing(true);
    try {
        step();
    } catch (...) {
        for (Dataset *c : std::as_const(m_spec.companions))
            if (c)
                c->cancel();
        if (m_spec.dataset)
            m_spec.dataset->cancel();
        end();
        throw;
    }
    if (m_list)
        m_list->setEnabled(false);
    focusFirstRow();
}

void EditCycle::newRowValues(Dataset *p)
{
    // Each fixed value goes to its own target or to the main dataset, and one with no producer is
    // written as null. Defaults are copied afterwards, so a default for the same column can
    // overwrite a fixed value.
    for (const FixedValue &f : std::as_const(m_spec.fixedValues))
        (f.target ? f.target : m_spec.dataset)->setValue(f.column, f.value ? f.value() : QVariant());
    copyDefaults(p);
}

void EditCycle::copyDefaults(Dataset *p)
{
    if (!p || !p->isActive() || p->recNo() < 0)
        return; // a user without a defaults row gets none
    for (const DefaultCopy &d : std::as_const(m_spec.defaults)) {
        // defaultColumn names the source column when it differs from the target; a source column
        // that p does not have is skipped.
        const QString from = d.defaultColumn.isEmpty() ? d.column : d.defaultColumn;
        if (!p->hasField(from))
            continue;
        Dataset *target = d.target ? d.target : m_spec.dataset;
        // Numeric defaults are always written, as integers; text defaults only when not blank, so
        // a blank default keeps the value already in the row.
        if (d.numeric) {
            target->setValue(d.column, p->fieldByName(from).asInteger());
        } else {
            const QString text = p->fieldByName(from).asString();
            if (!text.trimmed().isEmpty())
                target->setValue(d.column, text);
        }
    }
}

bool EditCycle::passesChecks(const QList<RequiredField> &required, Dataset *fallback, const std::function<QString()> &validate,
                             const QList<RecordEditor *> &editors)
{
    for (const RequiredField &r : required) {
        Dataset *ds = r.dataset ? r.dataset : fallback;
        // Required fields are checked in order, and the first blank one stops the check with its
        // message. Its row gets the focus when an editor on the same dataset has a row bound to
        // that field, matched without regard to case.
        if (ds->fieldByName(r.field).asString().trimmed().isEmpty()) {
            Dialogs::warning(Atencao, r.message);
            for (RecordEditor *e : editors)
                if (e->dataset() == ds)
                    for (const QString &name : e->rowNames())
                        if (e->row(name)->field.compare(r.field, Qt::CaseInsensitive) == 0) {
                            e->focusRow(name);
                            return false;
                        }
            return false;
        }
    }
    // validate runs only once every required field is filled, and any non-empty text it returns is
    // the refusal.
    if (validate) {
        const QString message = validate();
        if (!message.isEmpty()) {
            Dialogs::warning(Atencao, message);
            return false;
        }
    }
    return true;
}

bool EditCycle::save()
{
    Dataset *ds = m_spec.dataset;
    // Editors commit first, so their pending values reach the datasets before the checks read
    // them.
    for (RecordEditor *e : std::as_const(m_editors))
        if (!e->commit())
            return false; // the refused value was reported and has the focus
    // A checks hook replaces both the required list and validate.
    if (m_spec.checks ? !m_spec.checks() : !passesChecks(m_spec.required, ds, m_spec.validate, m_editors))
        return false;
    // Runs before the unit of work, so a missing value stops the save before anything is written.
    requireFilled(ds);
    for (Dataset *c : std::as_const(m_spec.companions))
        requireFilled(c);
    QList<Dataset *> rows{ds};
    rows += m_spec.companions;
    rows += m_spec.savedWithRow;
    // Taken before posting, because post leaves insert state; saveWithRow is told whether the row
    // was new.
    const bool inserted = ds->state() == Dataset::State::Insert;
    m_saving = true;
    try {
        UnitOfWork::run(*ds->connection(), rows, [&] {
            if (ds->isEditing())
                ds->post();
            for (Dataset *c : std::as_const(m_spec.companions))
                if (c && c->isEditing())
                    c->post();
            if (m_spec.saveWithRow)
                m_spec.saveWithRow(inserted);
        });
    } catch (...) {
        // On a throw, end is not called, so the screen stays in editing with the panel open.
        m_saving = false;
        throw;
    }
    m_saving = false;
    // Browsing again only once the rows are stored.
    end();
    return true;
}

void EditCycle::cancel()
{
    end();
    // end runs first; then the companions are cancelled before the main dataset.
    for (Dataset *c : std::as_const(m_spec.companions))
        if (c)
            c->cancel();
    if (m_spec.dataset)
        m_spec.dataset->cancel();
}

void EditCycle::end()
{
    fControlButtons(m_screen, true);
    // After the buttons are re-enabled, the spec's first button gets the focus only if it is both
    // enabled and visible.
    QPushButton *first = m_spec.firstButton.isEmpty() ? nullptr : m_screen->button(m_spec.firstButton);
    if (first && first->isEnabled() && first->isVisible())
        first->setFocus();
    for (RecordEditor *e : std::as_const(m_editors))
        e->setEditing(false);
    if (m_list)
        m_list->setEnabled(true);
    m_screen->setAlterando(false);
}
