#pragma once

#include <ab/aax/Requests.h>

#include <uia/PlugInFormatInfo.h>

namespace KV::AAX {

/// The application of a plug-in in an AAX host: it makes the instances, each with its instrument, and their editors.
/// `Base` is a `UIA::Application`. Main thread only.
template <typename Base, typename Instrument, typename PlugIn>
class App : public Base {
public:
    App() { Base::setPlugInFormat(UIA::PlugInFormat::Aax); }

    std::string getHostName() const override { return "Pro Tools"; }

    bool onEvent(int type, void* data) override
    {
        if (type == PlugInRequest::event)
            return createPlugIn(*static_cast<PlugInRequest*>(data));
        if (type != EditorRequest::event)
            return Base::onEvent(type, data);

        auto& request = *static_cast<EditorRequest*>(data);
        request.editor = createEditor(request.instrument);
        return true;
    }

protected:
    virtual AB::Editor* createEditor(AB::IInstrument* /*instrument*/) { return nullptr; }

    virtual std::unique_ptr<Instrument> createInstrument(PlugIn& plugIn) = 0;

private:
    bool createPlugIn(PlugInRequest& request)
    {
        auto plugIn = std::make_unique<PlugIn>(*request.type);
        plugIn->setInstrument(createInstrument(*plugIn));
        if (!plugIn->activate())
            return false;
        request.instance = std::move(plugIn);
        return true;
    }
};

} // namespace KV::AAX
