#pragma once

// Context-menu and full-screen-control requests raised by the engine's video
// window for every player of the process. Called on engine video threads.
class InputCallBack
{
public:
    virtual ~InputCallBack() = default;
    virtual void vlcPopupCallback(bool show) = 0;
    virtual void vlcFullScreenControlCallback() = 0;
};
