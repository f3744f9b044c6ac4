#pragma once

class TksClassRegistry;

// Enters the dialog controls in the add-in table, so templates can hold them: the dataset
// control TVXDataSetControl and the report-parameter controls TksLabelControl, TksEditControl,
// TksCheckBoxControl, TksComboBoxControl, TksDateEditControl and TksButtonControl. The engine
// registers none itself; a program that reads such templates calls this once after the report
// core exists. Classes already entered are left as they are, so a second call changes nothing.
void RegisterDialogControls(TksClassRegistry &registry);
