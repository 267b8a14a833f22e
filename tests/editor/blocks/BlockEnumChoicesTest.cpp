// The items of an enum input's choice box: every item of an enumeration, and for the field
// enumeration of a tween call only the fields of the animated kind and of the table of the
// object the call works on.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "data/model/DataTypeCode.h"
#include "data/model/FieldDescriptor.h"
#include "data/model/TDataGroup.h"
#include "editor/blocks/BlockEnumChoices.h"
#include "script/orvex/compiler/DeclarationNodes.h"

namespace {

class BlockEnumChoicesTest : public BlockGraphTest {
protected:
    // The field's type code as the table declares it; -1 when it does not.
    int32_t KindIn(int32_t table, int32_t field) {
        const TDataGroup* group = game->GetDataGroup(table);
        const FieldDescriptor* found = group ? group->FindField(field) : nullptr;
        return found ? found->GetType() : -1;
    }
};

TEST_F(BlockEnumChoicesTest, AnEnumInputOffersEveryItemWithTheCurrentOneMarked) {
    const TQelObjRef ease = Block(BlockLocalVariable, "Ease", "e");
    Load();
    const EnumDef* enumeration = At(ease).record.GetInput(1).type.enumDef;
    ASSERT_TRUE(enumeration && enumeration->values.size() > 3);
    At(ease).record.GetDefault(1)->value.intValue = enumeration->values[3].value;
    int32_t current = -2;
    const auto items = InlineEnumItems(*canvas, At(ease), 1, current);
    ASSERT_EQ(items.size(), enumeration->values.size());
    EXPECT_EQ(items[3], std::make_pair(enumeration->values[3].name, enumeration->values[3].value));
    EXPECT_EQ(current, 3);
    EXPECT_TRUE(InlineEnumItems(*canvas, At(ease), 0, current).empty());
    EXPECT_EQ(current, -1);
}

TEST_F(BlockEnumChoicesTest, ATweenOffersTheFieldsOfItsKind) {
    // The filter keys on the func text the tween call of an int field stores.
    const TQelObjRef tween = Block(BlockLocalVariable, "QelField", "to(QelObj,QelField,int,float,Ease,void)");
    Load();
    ASSERT_EQ(At(tween).record.GetInput(1).type.kind, TypeKind::Enum);
    const size_t all = At(tween).record.GetInput(1).type.enumDef->values.size();
    int32_t current = 0;
    const auto ints = InlineEnumItems(*canvas, At(tween), 1, current);
    ASSERT_FALSE(ints.empty());
    EXPECT_LT(ints.size(), all);
    for (const auto& [name, field] : ints) {
        bool isInt = false;
        for (int32_t table = -1; table < 44; ++table) isInt = isInt || KindIn(table, field) == eDataInt;
        EXPECT_TRUE(isInt) << name;
    }
}

TEST_F(BlockEnumChoicesTest, AConnectedObjectOffersTheFieldsOfItsTable) {
    const TQelObjRef create = Block(BlockCall, "QelObj", "Create(QelObj,QelField,string,QelObj)");
    const TQelObjRef scene = Block(BlockVariableRead, game->GetTableSingularName(TableId::Scenes, false).CStr(), "s");
    Load();
    ASSERT_GT(At(create).record.InputCount(), 1);
    ASSERT_EQ(At(create).record.GetInput(1).type.kind, TypeKind::Enum);
    int32_t current = 0;
    const size_t all = InlineEnumItems(*canvas, At(create), 1, current).size();
    Join(scene, 0, create, 0);
    const auto fields = InlineEnumItems(*canvas, At(create), 1, current);
    ASSERT_FALSE(fields.empty());
    EXPECT_LT(fields.size(), all);
    for (const auto& [name, field] : fields) EXPECT_NE(KindIn(TableId::Scenes, field), -1) << name;
}

} // namespace
