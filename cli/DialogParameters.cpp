/*
 * Turns --param texts into values on a report's dialog controls, so that dialog pages can be
 * passed without a user. The parsed parameters go to a DialogParameterHost, which serves as the
 * global ksDialogHost for as long as it lives. Its check() tests them against the document before
 * preparing; while the report runs, ControlsPrepared() writes the values and Answer() decides
 * whether a page is accepted, shown or an error. These steps match parameters to controls by the
 * same names() rule.
 */
#include "cli/DialogParameters.h"

#include "cli/CliCommand.h"
#include "files/TksCodecs.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/dialog/TksControl.h"
#include "model/dialog/TksDialogForm.h"
#include "model/dialog/TksNonVisualControl.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPages.h"
#include "platform/Component.h"
#include "platform/Exception.h"
#include "platform/PublishedProperties.h"
#include "platform/UiServices.h"

#include <QDialog>

namespace vexlin::cli {
namespace {

bool sameName(const std::string &left, const std::string &right)
{
    return sameComponentName(left, right);
}

// A parameter without a page matches on every dialog page, so Edit1.Text=x reaches each page that
// has an Edit1.
bool names(const DialogParameter &parameter, const TksPageDialog &page, const TksControl &control)
{
    return (parameter.page.empty() || sameName(parameter.page, page.Name()))
        && sameName(parameter.control, control.Name());
}

// The controls of a dialog page, in page order.
std::vector<TksControl *> controlsOf(TksPageDialog &page)
{
    std::vector<TksControl *> controls;
    for (int i = 0; i < page.ObjectCount(); ++i) {
        if (auto *control = dynamic_cast<TksControl *>(&page.Object(i)))
            controls.push_back(control);
    }
    return controls;
}

// The property a --param for this control would most likely set, for the error's example.
std::string valuePropertyOf(const TksControl &control)
{
    // The order is the preference: a control with both a writable Text and a writable Checked is
    // suggested by its Text. An empty result keeps the control out of the message.
    for (const char *name : {"Text", "Checked", "Date", "ItemIndex"}) {
        const PropertyInfo *property = findProperty(control, name);
        if (property && !property->isReadOnly())
            return property->name;
    }
    return {};
}

// Being noreturn lets Answer() end in a call to it without a return statement.
[[noreturn]] void fail(const std::string &message)
{
    throw Exception(message);
}

} // namespace

std::string DialogParameter::target() const
{
    return (page.empty() ? std::string() : page + ".") + control + "." + property;
}

DialogParameter parseDialogParameter(const QString &text)
{
    // Only the first "=" separates, so Edit1.Text=a=b gives the value "a=b". Without one, indexOf
    // gives -1 and left(-1) the whole text, which the test of equals below rejects.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const QStringList parts = text.left(equals).trimmed().split(QLatin1Char('.'));
    const bool wellFormed = equals > 0 && (parts.size() == 2 || parts.size() == 3)
        && std::none_of(parts.begin(), parts.end(), [](const QString &p) { return p.isEmpty(); });
    if (!wellFormed)
        throw UsageError(QStringLiteral("--param %1: expected NAME.PROPERTY=VALUE").arg(text));
    DialogParameter parameter;
    if (parts.size() == 3)
        parameter.page = parts[0].toStdString();
    // Counted from the end, so the control is parts[0] in Edit1.Text and parts[1] in
    // Dialog1.Edit1.Text.
    parameter.control = parts[parts.size() - 2].toStdString();
    parameter.property = parts.back().toStdString();
    // Unlike the names, the value is not trimmed, and it may be empty.
    parameter.value = text.mid(equals + 1).toStdString();
    return parameter;
}

bool DialogParameterOptions::take(const QStringList &arguments, qsizetype &index)
{
    if (arguments.at(index) != QLatin1String("--param"))
        return false;
    if (index + 1 >= arguments.size())
        throw UsageError(QStringLiteral("--param needs NAME.PROPERTY=VALUE"));
    // The index stays on the value, so the caller's own loop increment steps past it.
    m_parameters.push_back(parseDialogParameter(arguments.at(++index)));
    return true;
}

void setControlProperty(TksControl &control, const std::string &property, const std::string &value)
{
    const PropertyInfo *info = findProperty(control, property);
    if (!info)
        fail("no property " + property + " on " + control.Name());
    try {
        // Only 1 and 0 need this path; other Boolean texts go to setPropertyText below.
        if (info->kind == PropertyKind::Enumeration && info->enumInfo == &booleanEnumInfo()
            && (value == "1" || value == "0")) {
            setOrdinalProperty(control, property, value == "1" ? 1 : 0);
        } else if (info->kind == PropertyKind::Float && info->typeName == "TDateTime") {
            // The template codec in the global namespace, not the variant's reader of local dates.
            const std::optional<double> date = ::TextToDateTime(value);
            // An empty value is refused whatever the codec makes of it. The exception is caught
            // below, which puts the control, property and value in front of the message.
            if (!date || value.empty())
                fail("\"" + value + "\" is not a date (YYYY-MM-DD)");
            setFloatProperty(control, property, *date);
        } else {
            setPropertyText(control, property, value);
        }
    } catch (const Exception &error) {
        fail(control.Name() + "." + info->name + "=" + value + ": " + error.message());
    }
}

DialogParameterHost::DialogParameterHost(std::vector<DialogParameter> parameters,
                                         DialogPagesNotNamed notNamed)
    : m_parameters(std::move(parameters))
    , m_notNamed(notNamed)
    , m_previous(ksDialogHost)
{
    // The constructor saved the earlier host and the destructor puts it back, so nested hosts must
    // be destroyed in reverse order of their creation.
    ksDialogHost = this;
}

DialogParameterHost::~DialogParameterHost()
{
    ksDialogHost = m_previous;
}

void DialogParameterHost::check(TksReportDocument &report) const
{
    for (const DialogParameter &parameter : m_parameters) {
        TksControl *found = nullptr;
        TksPages &pages = report.Pages();
        // The search ends at the first match in page order, and the property is tested on that
        // control alone.
        for (int i = 0; i < pages.Count() && !found; ++i) {
            auto *dialog = dynamic_cast<TksPageDialog *>(&pages.Pages(i));
            if (!dialog)
                continue;
            for (TksControl *control : controlsOf(*dialog)) {
                if (names(parameter, *dialog, *control)) {
                    found = control;
                    break;
                }
            }
        }
        if (!found)
            fail("--param " + parameter.target() + ": the template has no dialog control named "
                 + parameter.control);
        const PropertyInfo *property = findProperty(*found, parameter.property);
        // Only the property is tested here; a value it does not take raises later, in
        // setControlProperty().
        if (!property || property->isReadOnly() || property->kind == PropertyKind::Object)
            fail("--param " + parameter.target() + ": " + found->Name() + " (" + found->ClassName()
                 + ") has no property " + parameter.property + " that takes a value");
    }
}

void DialogParameterHost::ControlsPrepared(TksPageDialog &page)
{
    for (TksControl *control : controlsOf(page)) {
        // Parameters apply in command-line order, so the last one given for a property wins.
        for (const DialogParameter &parameter : m_parameters) {
            if (names(parameter, page, *control))
                setControlProperty(*control, parameter.property, parameter.value);
        }
    }
}

int DialogParameterHost::Answer(TksPageDialog &page, TksDialogForm &form)
{
    std::string asked;
    for (TksControl *control : controlsOf(page)) {
        for (const DialogParameter &parameter : m_parameters) {
            // One named control answers the whole page; the form is not shown.
            if (names(parameter, page, *control))
                return QDialog::Accepted;
        }
        // Goes on instead of leaving the loop, because a later control may still be named and the
        // page then needs no window.
        if (m_notNamed == DialogPagesNotNamed::Shown)
            continue;
        if (dynamic_cast<TksNonVisualControl *>(control))
            continue;
        // Collects the hint for the error, such as "Edit1.Text, CheckBox1.Checked".
        const std::string property = valuePropertyOf(*control);
        if (!property.empty())
            asked += (asked.empty() ? "" : ", ") + control->Name() + "." + property;
    }
    if (m_notNamed == DialogPagesNotNamed::Shown)
        return vexlin::uiServices().execDialog(form);
    fail("Dialog page \"" + page.Name()
         + "\" asks for report parameters, but no one can answer it here: give them with --param "
           "NAME.PROPERTY=VALUE"
         + (asked.empty() ? std::string() : " (it asks for " + asked + ")"));
}

} // namespace vexlin::cli
