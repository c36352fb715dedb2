#pragma once

#include <QEvent>

namespace norva::ui {

// The pattern every form follows to re-label itself when the language changes: derive from
// Retranslating<QDialog> (or QWidget, QMainWindow...), put every tr() caption, hint and
// header in retranslate() (with a Designer form: ui.retranslateUi(this) and the texts set in
// code), and call retranslate() once at the end of the constructor.
template <typename Base> class Retranslating : public Base
{
public:
    using Base::Base;

protected:
    virtual void retranslate() = 0;

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        Base::changeEvent(event);
    }
};

} // namespace norva::ui
