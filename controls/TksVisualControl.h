#pragma once

#include "model/dialog/TksControl.h"

#include <QPointer>
#include <QWidget>

#include <string>

// The base of the controls that ask for report parameters: on a running dialog each puts a Qt
// widget on the window at its place (AttachToForm) and keeps its value in step with it, so
// scripts and expressions read what the user entered ([Edit1.Text]) during the pass and after
// the window has gone. Outside the dialog it paints a likeness of that widget. Its settings go
// into both template forms: XML keys, and in binary records a settings block after the view
// record.
class TksVisualControl : public TksControl
{
public:
    explicit TksVisualControl(TksPage *owner);
    ~TksVisualControl() override; // takes its widget off a window that outlives it

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    // Creates the widget on the owner page's window, at the control's place.
    void AttachToForm() override;
    // Puts the value into the widget and shows it when the control is visible.
    void PrepareForShow() override;

    // The view's fields and the control's settings.
    void Assign(const TksObject &source) override;
    void LoadFromStream(vexlin::MemoryStream &stream) override;
    void SaveToStream(vexlin::MemoryStream &stream) override;

    // The widget while the dialog's window exists; nullptr otherwise.
    QWidget *Widget() const { return FWidget; }

protected:
    // The widget on form; it is the form's child.
    virtual QWidget *CreateWidget(QWidget &form) = 0;
    // Copies the control's value into the widget (it exists when this is called).
    virtual void UpdateWidget() = 0;

    template <class W> W *WidgetAs() const { return qobject_cast<W *>(FWidget.data()); }

private:
    QPointer<QWidget> FWidget;
};
