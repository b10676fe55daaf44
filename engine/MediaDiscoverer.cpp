/*
 * Starts a named discovery service in the constructor, hands out what it has found, and reads
 * folders by address. Construction ends either as Running with both discoverer and list set, or as
 * Unknown or Failed with both null, so items() needs to test only the list. browse() uses no
 * discoverer, just the shared engine instance.
 */
#include "MediaDiscoverer.h"

#include "VLCInstancePtr.h"

#include <vlc/vlc.h>

namespace
{
// Whether the engine lists a discovery service of that name, in any of its
// categories.
bool engineHasService(libvlc_instance_t* instance, const std::string& name)
{
    for (auto category : {libvlc_media_discoverer_devices, libvlc_media_discoverer_lan,
                          libvlc_media_discoverer_podcasts, libvlc_media_discoverer_localdirs})
    {
        libvlc_media_discoverer_description_t** services = nullptr;
        const size_t count = libvlc_media_discoverer_list_get(instance, category, &services);
        bool found = false;
        for (size_t i = 0; i < count && !found; ++i)
            found = services[i]->psz_name != nullptr && name == services[i]->psz_name;
        // The match is kept in a flag so that the list is released before the function returns.
        if (count > 0)
            libvlc_media_discoverer_list_release(services, count);
        if (found)
            return true;
    }
    return false;
}
} // namespace

void MediaDiscoverer::DiscovererReleaser::operator()(libvlc_media_discoverer_t* discoverer) const
{
    if (libvlc_media_discoverer_is_running(discoverer))
        libvlc_media_discoverer_stop(discoverer);
    libvlc_media_discoverer_release(discoverer);
}

void MediaDiscoverer::ListReleaser::operator()(libvlc_media_list_t* list) const
{
    libvlc_media_list_release(list);
}

MediaDiscoverer::MediaDiscoverer(const std::string& name)
{
    pVLCInstance_.mayInit();
    if (!pVLCInstance_)
        return;
    // Tested before creation to tell a missing service, Unknown, from later failures, which keep
    // the initial Failed.
    if (!engineHasService(pVLCInstance_.get(), name))
    {
        m_status = Status::Unknown;
        return;
    }
    m_discoverer.reset(libvlc_media_discoverer_new(pVLCInstance_.get(), name.c_str()));
    if (!m_discoverer)
        return;
    if (libvlc_media_discoverer_start(m_discoverer.get()) == 0)
        m_list.reset(libvlc_media_discoverer_media_list(m_discoverer.get()));
    // Covers a refused start as well as a missing list. The releaser stops the service only if it
    // is running.
    if (!m_list)
    {
        m_discoverer.reset();
        return;
    }
    m_status = Status::Running;
}

MediaDiscoverer::~MediaDiscoverer() = default;

std::vector<VlcMediaRef> MediaDiscoverer::items() const
{
    std::vector<VlcMediaRef> items;
    if (!m_list)
        return items;
    // The count and the indices hold only under the lock, as engine threads may add items. Each
    // media comes with its own reference.
    libvlc_media_list_lock(m_list.get());
    const int count = libvlc_media_list_count(m_list.get());
    for (int i = 0; i < count; ++i)
        if (libvlc_media_t* item = libvlc_media_list_item_at_index(m_list.get(), i))
            items.emplace_back(item);
    libvlc_media_list_unlock(m_list.get());
    return items;
}

std::vector<VlcMediaRef> MediaDiscoverer::browse(const std::string& address, int timeoutMs)
{
    if (!pVLCInstance_ || timeoutMs <= 0)
        return {};
    const VlcMediaRef folder(libvlc_media_new_location(pVLCInstance_.get(), address.c_str()));
    if (!folder)
        return {};
    // No outcome is checked: the sub-items present afterwards are the answer.
    parseMedia(folder.get(), timeoutMs, true);
    return subItemsOf(folder.get());
}
