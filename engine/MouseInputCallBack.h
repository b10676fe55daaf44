#pragma once

// Pointer activity over one video output. Coordinates are in source video
// pixels; buttons is the engine's pressed-button mask (bit 0 left, 1 middle,
// 2 right). Called on the video output's event thread.
class MouseInputCallBack
{
public:
    virtual ~MouseInputCallBack() = default;
    virtual void vlcMouseMove(int x, int y, int buttons) = 0;
    virtual void vlcMouseClick(int x, int y, int buttons) = 0;
};
