#include <uia/DirectDataObject.h>

#include <gtest/gtest.h>

using KV::UIA::DETAIL::DirectDataObject;

namespace {

struct DataObject : testing::Test {
    DataObject()
    {
        STGMEDIUM given{TYMED_HGLOBAL, {block}, nullptr};
        object->SetData(&text, &given, TRUE);
    }

    windows::ComPtr<IDataObject> object = DirectDataObject::create();
    FORMATETC text = DirectDataObject::blockFormat(CF_UNICODETEXT);
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 6);
    STGMEDIUM medium{};
};

TEST_F(DataObject, SaysWhyItCannotServeARequest)
{
    const std::pair<FORMATETC, HRESULT> cases[] = {
        {{CF_UNICODETEXT, this, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_DVTARGETDEVICE},
        {{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
        {{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL}, DV_E_FORMATETC},
        {{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}, DV_E_TYMED},
    };
    for (auto [request, answer] : cases) {
        EXPECT_EQ(object->QueryGetData(&request), answer);
        EXPECT_EQ(object->GetData(&request, &medium), DV_E_FORMATETC);
    }
    EXPECT_EQ(object->SetData(&text, &medium, FALSE), E_NOTIMPL);

    windows::ComPtr<IEnumFORMATETC> formats;
    ASSERT_EQ(object->EnumFormatEtc(DATADIR_GET, formats.put()), S_OK);
    FORMATETC offered[2]{};
    EXPECT_EQ(formats->Next(2, offered, nullptr), S_FALSE);
    EXPECT_EQ(offered[0].cfFormat, CF_UNICODETEXT);
}

TEST_F(DataObject, ALentBlockLivesUntilTheLastReferenceGoes)
{
    ASSERT_EQ(object->GetData(&text, &medium), S_OK);
    object.reset();
    EXPECT_EQ(GlobalSize(medium.hGlobal), 6U);
    ReleaseStgMedium(&medium);
    EXPECT_EQ(GlobalSize(block), 0U);
}

TEST_F(DataObject, TakesBackItsOwnMediumWithoutLosingItOrKeepingItselfAlive)
{
    ASSERT_EQ(object->GetData(&text, &medium), S_OK);
    ASSERT_EQ(object->SetData(&text, &medium, TRUE), S_OK);
    ASSERT_EQ(object->GetData(&text, &medium), S_OK);
    HGLOBAL held = medium.hGlobal;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(GlobalSize(held), 6U);
    object.reset();
    EXPECT_EQ(GlobalSize(held), 0U);
}

} // namespace
