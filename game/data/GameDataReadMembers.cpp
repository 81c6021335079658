// The readers of the player record's members: the roster, the warehouse's neighbours, the modes.
#include "game/data/GameData.hpp"

ENGINE_JSON_INSTANTIATE_READ(game::Proto::UserInfo);
ENGINE_JSON_INSTANTIATE_READ(game::CharacterData);
ENGINE_JSON_INSTANTIATE_READ(game::MailData);
ENGINE_JSON_INSTANTIATE_READ(game::PropulsionData);
ENGINE_JSON_INSTANTIATE_READ(game::StatData);
ENGINE_JSON_INSTANTIATE_READ(game::StoreItemData);
ENGINE_JSON_INSTANTIATE_READ(game::GarageData);
ENGINE_JSON_INSTANTIATE_READ(game::EquipmentTradeData);
ENGINE_JSON_INSTANTIATE_READ(game::BattleReward);
ENGINE_JSON_INSTANTIATE_READ(game::RegimentData);
ENGINE_JSON_INSTANTIATE_READ(game::FriendData);
ENGINE_JSON_INSTANTIATE_READ(game::AdData);
ENGINE_JSON_INSTANTIATE_READ(game::CheatEngineData);
ENGINE_JSON_INSTANTIATE_READ(game::JointTrainingData);
ENGINE_JSON_INSTANTIATE_READ(game::STSData);
ENGINE_JSON_INSTANTIATE_READ(game::FormulaSFData);
ENGINE_JSON_INSTANTIATE_READ(game::ExclusiveCollectData);
ENGINE_JSON_INSTANTIATE_READ(game::EliteBountyData);
