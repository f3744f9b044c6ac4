#pragma once

#include "model/dialog/TksDialogHost.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class TksControl;
class TksReportDocument;

namespace vexlin::cli {

// One --param NAME.PROPERTY=VALUE: a value for a control on a dialog page. NAME may carry its
// page in front (Dialog1.Edit1.Text=...).
struct DialogParameter
{
    std::string page; // empty: any dialog page
    std::string control;
    std::string property;
    std::string value;

    std::string target() const; // "Edit1.Text" or "Dialog1.Edit1.Text", for messages
};

// Reads "NAME.PROPERTY=VALUE"; raises UsageError when malformed.
DialogParameter parseDialogParameter(const QString &text);

// The --param options of the commands that prepare a template (render, print, preview).
class DialogParameterOptions
{
public:
    // When arguments[index] is "--param", takes it with its value, leaves index on the value and
    // returns true; false for any other argument. Raises UsageError when the value is missing or
    // malformed.
    bool take(const QStringList &arguments, qsizetype &index);

    const std::vector<DialogParameter> &parameters() const { return m_parameters; }

private:
    std::vector<DialogParameter> m_parameters;
};

// What becomes of a dialog page with visual controls that no --param names: where no one can
// answer a window (render, print) it is an error; where someone looks (preview) it is shown.
enum class DialogPagesNotNamed : unsigned char { Fail, Shown };

// Answers the report's dialog pages from --param while it lives (it is ksDialogHost): the values
// go into their controls before each page's script runs, and a page that any of them names is
// taken as answered with OK without being shown. A page that would be shown while no --param
// names one of its controls is an error naming the page and the --param form, or is shown.
class DialogParameterHost : public TksDialogHost
{
public:
    explicit DialogParameterHost(std::vector<DialogParameter> parameters,
                                 DialogPagesNotNamed notNamed = DialogPagesNotNamed::Fail);
    ~DialogParameterHost() override;
    DialogParameterHost(const DialogParameterHost &) = delete;
    DialogParameterHost &operator=(const DialogParameterHost &) = delete;

    // Before preparing: every parameter must name a control on a dialog page of the report and
    // a property of it that can be written. Raises vexlin::Exception otherwise.
    void check(TksReportDocument &report) const;

    void ControlsPrepared(TksPageDialog &page) override;
    int Answer(TksPageDialog &page, TksDialogForm &form) override;

private:
    std::vector<DialogParameter> m_parameters;
    DialogPagesNotNamed m_notNamed;
    TksDialogHost *m_previous; // not owned: the host installed before this one
};

// Sets a published property from its command-line text: Booleans take True, False, 1 or 0,
// dates YYYY-MM-DD (with an optional HH:NN:SS), everything else the template's text form.
// Raises vexlin::Exception for a value the property does not take.
void setControlProperty(TksControl &control, const std::string &property, const std::string &value);

} // namespace vexlin::cli
