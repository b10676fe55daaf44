#pragma once

struct libvlc_instance_t;

// The process-wide engine instance, created on first use and released only
// when the process ends (by the destructor of the one static object).
class VLCInstancePtr
{
public:
    VLCInstancePtr() = default;
    ~VLCInstancePtr();
    VLCInstancePtr(const VLCInstancePtr&) = delete;
    VLCInstancePtr& operator=(const VLCInstancePtr&) = delete;

    // Creates the instance if there is none yet. Message thread.
    void mayInit();
    libvlc_instance_t* get() const { return m_instance; }
    libvlc_instance_t* operator->() const { return m_instance; }
    explicit operator bool() const { return m_instance != nullptr; }

private:
    libvlc_instance_t* m_instance = nullptr;
};

extern VLCInstancePtr pVLCInstance_;
