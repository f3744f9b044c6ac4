#pragma once

#include "platform/Component.h"

class TksReport;

// What the report needs of a preview panel that an application places on one of its own forms:
// the panel itself lives above the engine. Connect hands the report's prepared pages to it.
class TksPreviewPanel : public vexlin::Component
{
public:
    using vexlin::Component::Component;

    virtual void Connect(TksReport &report) = 0;
};
