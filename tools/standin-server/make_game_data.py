#!/usr/bin/env python3
"""Writes the sample game data and the sample player record that answer the client on loopback.

  assets/globalData                        the shipped game data: one line of JSON
  tools/standin-server/fixtures/auth.json  the login answer with a fresh guest's player record

Both come from the tables below, so the player's production, caps and protected amounts always
match the building levels he owns. Run it again after editing the tables; `--check` only compares.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
GAME_DATA = ROOT / "assets" / "globalData"
LOGIN_ANSWER = ROOT / "tools" / "standin-server" / "fixtures" / "auth.json"
GAME_DATA_VERSION = 18


def named(ru, en, **fields):
    return {"ru_name": ru, "en_name": en, **fields}


def described(ru, en, ru_desc, en_desc, **fields):
    return {"ru_name": ru, "en_name": en, "ru_desc": ru_desc, "en_desc": en_desc, **fields}


# id: (variable, ru, en, gold worth of one unit)
RESOURCES = {
    "1": ("wood", "Дерево", "Wood", 0.01),
    "2": ("stone", "Камень", "Stone", 0.01),
    "3": ("iron", "Железо", "Iron", 0.02),
    "4": ("food", "Еда", "Food", 0.005),
    "5": ("silver", "Серебро", "Silver", 0.05),
    "6": ("gold", "Золото", "Gold", 1),
}

# building id: (ru, en, levels, resource it produces or None)
BUILDINGS = {
    "1": ("Замок", "Castle", 5, None),
    "2": ("Лесопилка", "Sawmill", 3, "1"),
    "3": ("Каменоломня", "Quarry", 3, "2"),
    "4": ("Рудник", "Iron mine", 3, "3"),
    "5": ("Ферма", "Farm", 3, "4"),
    "6": ("Серебряный рудник", "Silver mine", 3, "5"),
    "7": ("Склад", "Storage", 3, None),
    "8": ("Казармы", "Barracks", 3, None),
    "9": ("Академия", "Academy", 3, None),
    "10": ("Стена", "Wall", 3, None),
    "11": ("Госпиталь", "Hospital", 3, None),
    "12": ("Королевская мастерская", "Royal workshop", 3, None),
    "13": ("Дом альянса", "Alliance house", 3, None),
    "14": ("Колокол", "Bell", 3, None),
    "15": ("Золотой рудник", "Gold mine", 3, "6"),
    "16": ("Тюрьма", "Prison", 3, None),
}

# Per second, by level; food and silver come slower, gold slowest.
PRODUCTION = {"1": 1.0, "2": 1.0, "3": 0.5, "4": 2.0, "5": 0.2, "6": 0.01}
CAP_PER_LEVEL = 5000
SECURE_PER_LEVEL = 1000


def building_level(building_id, level):
    _, _, levels, produces = BUILDINGS[building_id]
    record = {
        "createTime": 60 * level * level,
        "needResources": {"1": 200 * level, "2": 200 * level, "3": 50 * (level - 1), "6": 5 * level},
        "needBuildings": [] if building_id == "1" else [{"buildingId": "1", "buildingLevel": level}],
        "needResearches": [],
        "needItems": {},
        "imageId": f"{building_id}_{(level + 1) // 2}",
        "kingExp": 20 * level,
        "power": 10 * level,
        "bonuses": {},
        "giveResources": {},
        "scoutingTypes": {},
        "values": {},
    }
    if produces:
        record["giveResources"] = {produces: round(PRODUCTION[produces] * level, 3)}
        if produces != "6":
            record["values"]["maxResourceValue"] = CAP_PER_LEVEL * level
    if building_id == "1" and level in (2, 4):
        record["values"]["marchesQueueValue"] = 1
    if building_id == "1":
        # The castle's level decides how many units one march takes (the castle menu and the march read it).
        record["values"]["maxUnitsOnOneMarch"] = 100 * level
    if building_id == "7":
        record["values"]["maxSecureResourceValue"] = SECURE_PER_LEVEL * level
    if building_id in ("8", "10"):
        record["values"]["maxUnitsAtATime"] = 50 * level
    if building_id == "11":
        record["values"]["hospitalMaxAmount"] = 200 * level
    if building_id == "13":
        record["values"].update(allianceResourceHelpCount=1000 * level, allianceResourceHelpTax=10,
                                allianceUnitsDefenceHelpCount=50 * level)
    if building_id == "16":
        record["values"].update(freeCellsCount=2 + level, executeClothesCount=level)
    if building_id == "14":
        record["scoutingTypes"] = {name: 1 for name in list(SCOUTING_TYPES)[:level]}
        record["bonuses"] = {BONUSES["marchScoutingSpeed"][0]: 5 * level}  # keyed by bonus id
    return record


# The wall runs across the town along the band its eight touch areas cover (x 0.04 to 0.95 and
# y 0.52 to 0.81 of the town picture); the other places stand in rows of four above it and below it.
WALL = {"koefX": 0.5, "koefY": 0.665, "nameX": 0.5, "nameY": 0.7, "hammerX": 0.5, "hammerY": 0.62}
ROWS_Y = (0.12, 0.32, 0.46, 0.88)


def building(building_id, index):
    ru, en, levels, _ = BUILDINGS[building_id]
    if building_id == "10":
        place = WALL
    else:
        row, column = divmod(index - (index > int(list(BUILDINGS).index("10"))), 4)
        # Every position is a share of the whole town picture: the caption sits under its place's
        # picture and the hammer over it.
        koef_x, koef_y = round(0.15 + 0.23 * column, 2), ROWS_Y[row]
        place = {"koefX": koef_x, "koefY": koef_y, "nameX": koef_x, "nameY": round(koef_y + 0.07, 2),
                 "hammerX": koef_x, "hammerY": round(koef_y - 0.04, 2)}
    return named(ru, en, id=building_id, buildingImageId=building_id, **place,
                 levels={str(level): building_level(building_id, level) for level in range(1, levels + 1)})


SCOUTING_TYPES = {"units": 1, "resources": 2, "buildings": 3}

# unit id: (ru, en, type, attack, life, food per second)
UNITS = {
    "1": ("Ополченец", "Militia", 1, 10, 40, 0.02),
    "2": ("Мечник", "Swordsman", 1, 16, 60, 0.03),
    "3": ("Лучник", "Archer", 2, 14, 30, 0.02),
    "4": ("Арбалетчик", "Crossbowman", 2, 20, 40, 0.03),
    "5": ("Всадник", "Horseman", 3, 18, 70, 0.04),
    "6": ("Рыцарь", "Knight", 3, 26, 100, 0.05),
    "7": ("Таран", "Ram", 4, 30, 120, 0.06),
    "8": ("Катапульта", "Catapult", 4, 40, 90, 0.06),
    "9": ("Колья", "Stakes", 5, 12, 50, 0),
    "10": ("Смола", "Tar", 5, 20, 40, 0),
}
UNIT_TYPES = {"1": "infantry", "2": "remote", "3": "cavalry", "4": "siege", "5": "trap"}


def unit(unit_id):
    ru, en, kind, attack, life, food = UNITS[unit_id]
    trainer = "10" if kind == 5 else "8"
    levels = {}
    for level in (1, 2):
        defence = {f"{name}Defence": attack // 2 + 3 * ((int(type_id) - kind) % 5) + level
                   for type_id, name in UNIT_TYPES.items()}
        levels[str(level)] = {
            "createTime": 10 * kind * level,
            "needResources": {"1": 20 * kind, "3": 10 * kind, "4": 30, "6": kind},
            "treatResources": {"1": 5 * kind, "4": 10, "6": 1},
            "treatTime": 4 * kind * level,
            "needBuildings": [{"buildingId": trainer, "buildingLevel": level}],
            "needResearches": [] if level == 1 else [{"typeId": "2", "level": 1}],
            "power": kind * level,
            "attack": attack * level,
            "life": life * level,
            "speed": 10 - kind,
            "capacity": 0 if kind == 5 else 20 - 2 * kind,
            "expendFood": food,
            **defence,
        }
    return named(ru, en, id=unit_id, type=kind, imageId=unit_id, image=unit_id, levels=levels)


RESEARCH_CATEGORIES = {"1": ("Разведка", "Intelligence"), "2": ("Армия", "Army"), "3": ("Хозяйство", "Economy")}
# type id: (category, ru, en, bonus key, percent per level)
RESEARCH_TYPES = {
    "1": ("1", "Разведка", "Scouting", "marchScoutingSpeed", 5),
    "2": ("2", "Обучение", "Drill", "attackUnitsTrainingSpeed", 5),
    "3": ("2", "Походы", "Marching", "marchSpeed", 5),
    "4": ("3", "Строительство", "Masonry", "buildingBuildSpeed", 5),
    "5": ("3", "Земледелие", "Farming", "foodGrowth", 10),
    "6": ("2", "Строй", "Formation", "attackUnitsTrainingSpeed", 3),
    "7": ("2", "Осада", "Siegecraft", "marchSpeed", 3),
    "8": ("2", "Стратегия", "Strategy", "kingExp", 5),
}
# The army's tree: type id -> (place in the three-column grid, prerequisite type ids, connectors).
# Drill (top middle) opens Marching and Formation below it, which both open Siegecraft and Strategy.
RESEARCH_TREE = {
    "2": (2, [], {"l": [], "r": [], "t": [], "b": ["x1"]}),
    "3": (4, ["2"], {"l": [], "r": [], "t": ["r3"], "b": []}),
    "6": (5, ["2"], {"l": [], "r": [], "t": ["x1"], "b": []}),
    "7": (7, ["3"], {"l": [], "r": [], "t": ["x1"], "b": []}),
    "8": (8, ["3", "6"], {"l": ["h"], "r": [], "t": ["x1"], "b": []}),
}


def research_level(type_id, level):
    category, _, _, bonus, percent = RESEARCH_TYPES[type_id]
    record = {
        "createTime": 120 * level,
        "needResources": {"1": 300 * level, "3": 100 * level, "5": 20 * level, "6": 10 * level},
        "needBuildings": [{"buildingId": "9", "buildingLevel": level}],
        "needResearches": ([{"typeId": need, "level": 1} for need in RESEARCH_TREE.get(type_id, (0, []))[1]]
                           if level == 1 else [{"typeId": type_id, "level": level - 1}]),
        "giveResearches": {opened: 1 for opened, (_, needs, _) in RESEARCH_TREE.items() if type_id in needs}
                          if level == 1 else {},
        "bonusVariable": bonus,
        "needResourcesToUse": {},
        "scoutingTypes": {},
        "bonusId": BONUSES[bonus][0],
        "bonus": percent * level,
        "researchTypeBonus": "2",
        "power": 5 * level,
        "kingExp": 30 * level,
    }
    if type_id == "1":
        record["needResourcesToUse"] = {"5": 10 * level}
        record["scoutingTypes"] = {name: 1 for name in list(SCOUTING_TYPES)[:level]}
    return record


# bonus key: (id, category, ru, en, 2 a percentage or 3 a plain amount)
BONUSES = {
    "kingExp": ("1", "1", "Опыт короля", "King experience", 2),
    "savingFood": ("2", "1", "Экономия еды", "Food saving", 2),
    "freeAccelerator": ("3", "2", "Бесплатное ускорение", "Free speed-up", 3),
    "buildingBuildSpeed": ("4", "2", "Скорость строительства", "Construction speed", 2),
    "researchSpeed": ("5", "2", "Скорость исследований", "Research speed", 2),
    "clothCreateSpeed": ("6", "2", "Скорость создания одежды", "Crafting speed", 2),
    "attackUnitsTrainingSpeed": ("7", "3", "Скорость обучения", "Training speed", 2),
    "marchSpeed": ("8", "3", "Скорость походов", "March speed", 2),
    "marchScoutingSpeed": ("9", "3", "Скорость разведки", "Scouting speed", 2),
    "attackBlockCount": ("10", "3", "Размер отряда альянса", "Alliance attack block", 3),
    "shield": ("11", "3", "Щит", "Shield", 3),
    **{f"{variable}Growth": (str(12 + index), "4", f"Добыча: {ru.lower()}", f"{en} production", 2)
       for index, (variable, ru, en, _) in enumerate(RESOURCES.values())},
}
BONUS_CATEGORIES = {"1": ("Король", "King"), "2": ("Хозяйство", "Economy"), "3": ("Армия", "Army"),
                    "4": ("Кристаллы", "Crystals")}

ITEM_CATEGORIES = {"1": "bonusesItems", "2": "resourcesPacks", "3": "accelerators", "4": "chests"}


def catalog_item(item_id, number, ru, en, price, **fields):
    return described(ru, en, f"{ru}.", f"{en}.", id=item_id, number=number, imageId=item_id, goldPrice=price,
                     loyaltyPrice=price * 10, talantsPrice=price * 20, shopAvailableFlag=1,
                     allianceShopAvailableFlag=1, canUseFromShop=1, **fields)


def bonuses_items():
    rows = [
        ("1", "Сундук одежды", "Wardrobe cells", 50, 1, {"clothesSlotsCount": 5}),
        ("2", "Книга опыта", "Book of experience", 20, 2, {"value": 500}),
        ("3", "Рог изобилия", "Horn of plenty", 30, 3, {"endTime": 3600}),
        ("4", "Щит мира", "Peace shield", 80, 4, {"endTime": 28800}),
        ("13", "Знамя отряда", "Rally banner", 40, 5, {}),
        ("14", "Перо летописца", "Chronicler's quill", 60, 14, {"login": 1}),
        ("5", "Подношение богам", "Offering to the gods", 15, 6, {"value": 150}),
        ("6", "Благословение богов", "Blessing of the gods", 50, 7, {"endTime": 600}),
        ("7", "Свиток обновления", "Scroll of renewal", 30, 8, {}),
        # The alliance leader's changes: a new name and tag (t 1), a new logo (t 2).
        ("17", "Грамота переименования", "Charter of renaming", 200, 12, {"t": 1}),
        ("18", "Печать герба", "Herald's seal", 150, 12, {"t": 2}),
    ]
    return {item_id: catalog_item(item_id, number, ru, en, price, bonusType=kind, data=data)
            for number, (item_id, ru, en, price, kind, data) in enumerate(rows, 1)}


def resources_packs():
    packs = {}
    for number, resource_id in enumerate(["1", "2", "3", "4", "5"], 1):
        _, ru, en, _ = RESOURCES[resource_id]
        packs[resource_id] = catalog_item(resource_id, number, f"{ru}: 1000", f"{en}: 1000", 10 * number,
                                          resourceId=resource_id, value=1000)
    return packs


def accelerators():
    rows = [("1", "Ускорение на 5 минут", "5 minutes speed-up", 5, 1, 300),
            ("2", "Ускорение на час", "1 hour speed-up", 40, 1, 3600),
            ("3", "Ускорение похода", "March speed-up", 20, 2, 50)]
    return {item_id: catalog_item(item_id, number, ru, en, price, type=kind, value=value)
            for number, (item_id, ru, en, price, kind, value) in enumerate(rows, 1)}


def chests():
    filling = {"2": {"1": {"objectId": "2", "count": 1, "data": {"itemType": "bonusesItems"}},
                     "2": {"objectId": "1", "count": 2, "data": {"itemType": "accelerators"}}}}
    return {"1": catalog_item("1", 1, "Сундук мастера", "Master's chest", 25, chestType=1, filling=filling),
            "2": catalog_item("2", 2, "Сундук кристаллов", "Crystal chest", 45, chestType=3, filling={})}


QUALITY_NAMES = [("Посредственный", "Middling"), ("Обычный", "Usual"), ("Необычный", "Unusual"),
                 ("Редкий", "Rare"), ("Эпический", "Epic"), ("Легендарный", "Legendary")]


def cloth_recipe(index):
    recipe = {"1": {"materialId": "1", "count": 2}}
    other = str(1 + index % 3)
    recipe[other] = {"materialId": other, "count": recipe.get(other, {}).get("count", 0) + 1}
    return recipe


def clothes_info():
    slots = [("Шлем", "Helmet"), ("Доспех", "Armour"), ("Перчатки", "Gloves"), ("Сапоги", "Boots"),
             ("Плащ", "Cloak"), ("Меч", "Sword"), ("Щит", "Shield"), ("Кольцо", "Ring")]
    clothes = {}
    for index, (ru, en) in enumerate(slots, 1):
        cloth_id = str(index)
        clothes[cloth_id] = described(ru, en, f"{ru} короля.", f"The king's {en.lower()}.", id=cloth_id,
                                      slotId=cloth_id, categoryId=str(1 + index % 3), imageId=cloth_id,
                                      silverPrice=100 * index, createTime=300 * index,
                                      needMaterials={"1": 2, str(1 + index % 3): 1},
                                      bonuses={"kingExp": 2, "marchSpeed": 1},
                                      # the workshop's recipe: the king's level, the instant price, the
                                      # picture, the materials taken and the bonuses of each quality
                                      heroLevel=1 if index <= 5 else 3, goldPrice=index, image=f"cloth{index}",
                                      recipe=cloth_recipe(index),
                                      levels={str(q): {"bonuses": {"kingExp": q, "marchSpeed": q / 2}}
                                              for q in range(1, 7)})
    return {
        "clothes": clothes,
        "materials": {str(i): named(ru, en, id=str(i), image=f"material{i}", goldPrice=5 * i) for i, (ru, en) in
                      enumerate([("Кожа", "Leather"), ("Сталь", "Steel"), ("Шёлк", "Silk")], 1)},
        "categories": {key: named(ru, en, id=key, imageId=key) for key, (ru, en) in BONUS_CATEGORIES.items()
                       if key != "4"},
        "levelsTypes": {str(i): named(ru, en, id=str(i)) for i, (ru, en) in enumerate(QUALITY_NAMES, 1)},
        "slots": {str(i): named(ru, en, id=str(i), number=i) for i, (ru, en) in enumerate(slots, 1)},
    }


def crystals():
    kinds = [("Рубин", "Ruby", "woodGrowth"), ("Сапфир", "Sapphire", "stoneGrowth"),
             ("Изумруд", "Emerald", "foodGrowth")]
    return {str(i): named(ru, en, id=str(i), image=f"crystal{i}",
                          levels={str(q): {"bonuses": {bonus: q * 2}} for q in range(1, 7)})
            for i, (ru, en, bonus) in enumerate(kinds, 1)}


def crystals_slots():
    return {str(n): {"id": str(n), "number": n, "image": f"slot{(n - 1) % 4 + 1}",
                     "needBuildings": [] if n <= 2 else [{"buildingId": "1", "buildingLevel": 1 + (n - 1) // 3}]}
            for n in range(1, 13)}


def empire_quests():
    categories = {"1": ("Строительство", "Construction"), "2": ("Армия", "Army"), "3": ("Королевство", "Kingdom")}
    # quest id: (ru, en, target menu, target building, order); the stand-in completes each one when the
    # player does what it asks (QuestBook.cpp).
    quests = {
        "1": {"1": ("Улучшите лесопилку", "Upgrade the sawmill", "buildingMenu2", "2", 1),
              "2": ("Улучшите замок", "Upgrade the castle", "buildingMenu1", "1", 2),
              "4": ("Улучшите ферму", "Upgrade the farm", "buildingMenu5", "5", 4),
              "5": ("Улучшите каменоломню", "Upgrade the quarry", "buildingMenu3", "3", 5),
              "6": ("Улучшите склад", "Upgrade the storage", "buildingMenu7", "7", 6),
              "7": ("Улучшите рудник", "Upgrade the iron mine", "buildingMenu4", "4", 7)},
        "2": {"3": ("Обучите ополченцев", "Train militia", "buildingMenu8", "8", 3),
              "8": ("Изучите новое в академии", "Research in the academy", "buildingMenu9", "9", 8),
              "9": ("Отправьте поход", "Send a march", "map", None, 9)},
        "3": {"10": ("Посмотрите на короля", "Look at your king", "heroMenu", None, 10),
              "11": ("Загляните в лавку", "Visit the shop", "shopMenu", None, 11)},
    }

    def target(menu, building):
        if building:
            return {"menuName": menu, "data": {"buildingId": building}}
        if menu == "shopMenu":
            return {"menuName": menu, "data": {"insetsFlag": 1, "insetsCategoriesFlag": 1}}
        return {"menuName": menu, "data": {}}
    return {
        "categories": {key: named(ru, en, id=key) for key, (ru, en) in categories.items()},
        "quests": {category: {quest_id: described(ru, en, f"{ru}.", f"{en}.", id=quest_id, categoryId=category,
                                                   order=order,
                                                   trophies={"2": {"1": {"resourceId": "1", "count": 500 * order},
                                                                   "2": {"resourceId": "5", "count": 100 * order}},
                                                             "3": {"1": {"count": 50 * order}},
                                                             "4": {"1": {"count": 10 * order}}})
                              for quest_id, (ru, en, _, _, order) in entries.items()}
                   for category, entries in quests.items()},
        "questsOrder": {str(order): {"categoryId": category, "id": quest_id}
                        for category, entries in quests.items() for quest_id, (_, _, _, _, order) in entries.items()},
        "questsTargets": {quest_id: target(menu, building)
                          for entries in quests.values() for quest_id, (_, _, menu, building, _) in entries.items()},
    }


def daily_alliance_quests():
    # Short enough to watch at the stand-in: quality 0 runs startTime seconds, quality 1 completeTime.
    def ritual(quest_id, ru, en, level):
        return named(ru, en, id=quest_id, level=level, startTime=20 * level, completeTime=60 * level,
                     trophies={"2": {"1": {"resourceId": "5", "count": 100 * level},
                                     "2": {"resourceId": "4", "count": 300 * level}},
                               "3": {"1": {"count": 20 * level}}})
    return {"quests": {"1": {"1": ritual("1", "Охота", "Hunt", 1), "2": ritual("2", "Жатва", "Harvest", 2),
                             "4": ritual("4", "Ярмарка", "Fair", 3), "5": ritual("5", "Молебен", "Prayer", 4)},
                       "2": {"3": ritual("3", "Пир альянса", "Alliance feast", 1),
                             "6": ritual("6", "Турнир альянса", "Alliance tournament", 2)}}}


def game_data():
    return {
        "buildings": {key: building(key, index) for index, key in enumerate(BUILDINGS)},
        "units": {key: unit(key) for key in UNITS},
        "unitsTypes": dict(UNIT_TYPES),
        "clothesInfo": clothes_info(),
        "bonuses": {key: named(ru, en, id=bonus_id, categoryId=category, bonusType=kind)
                    for key, (bonus_id, category, ru, en, kind) in BONUSES.items()},
        "bonusesById": {bonus_id: named(ru, en, id=bonus_id, bonusVariable=key, categoryId=category)
                        for key, (bonus_id, category, ru, en, _) in BONUSES.items()},
        "bonusesCategories": {key: named(ru, en, id=key) for key, (ru, en) in BONUS_CATEGORIES.items()},
        "bonusesItems": bonuses_items(),
        "researches": {category: {type_id: {str(level): research_level(type_id, level) for level in (1, 2, 3)}
                                  for type_id, row in RESEARCH_TYPES.items() if row[0] == category}
                       for category in RESEARCH_CATEGORIES},
        "researchesTypes": {type_id: named(ru, en, id=type_id, categoryId=category, imageId=type_id, image=type_id,
                                           placeId=RESEARCH_TREE.get(type_id, (2,))[0],
                                           connectors=RESEARCH_TREE.get(type_id, (0, [], {"l": [], "r": [], "t": [], "b": []}))[2])
                            for type_id, (category, ru, en, _, _) in RESEARCH_TYPES.items()},
        "researchesCategories": {key: named(ru, en, id=key) for key, (ru, en) in RESEARCH_CATEGORIES.items()},
        "resources": {key: named(ru, en, id=key, variable=variable, goldEquivalent=worth)
                      for key, (variable, ru, en, worth) in RESOURCES.items()},
        "resourcesPacks": resources_packs(),
        "accelerators": accelerators(),
        "chests": chests(),
        "itemsCategories": {"byId": {key: {"id": key, "name": name} for key, name in ITEM_CATEGORIES.items()}},
        "empireQuests": empire_quests(),
        "dailyAllianceQuests": daily_alliance_quests(),
        "mapNpc": {str(i): named(ru, en, id=str(i), imageId=str(i),
                                 levels={str(level): {"count": 20 * level * i} for level in range(1, 6)})
                   for i, (ru, en) in enumerate([("Разбойники", "Bandits"), ("Волки", "Wolves")], 1)},
        "mapBuildingsResources": {key: named(f"Месторождение: {RESOURCES[key][1].lower()}",
                                             f"{RESOURCES[key][2]} field", id=key, resourceId=key)
                                  for key in ["1", "2", "3", "4", "5", "6"]},
        "godsHelp": {str(level): {"needPoints": 100 * level * level, "getPoints": 10 * level,
                                  "bonuses": {"buildingBuildSpeed": 5 * level, "researchSpeed": 5 * level}}
                     for level in range(1, 11)},
        "heroesInfo": {"levelsTable": {str(level): {"maxExp": 100 * level * level} for level in range(1, 11)}},
        "crystals": crystals(),
        "crystalsSlots": crystals_slots(),
        "scoutingTypes": {str(order): {"name": name, "order": order} for name, order in SCOUTING_TYPES.items()},
        "queuesRange": {type_id: {"id": type_id, "queueName": name} for type_id, name in QUEUES.items()},
        "purchase": {str(i): {"id": i, "packName": f"brenvale_gold{gold}", "gold": gold * 100, "money": money,
                              "packBonuses": {"accelerators": {"1": i}} if i > 2 else {}}
                     for i, (gold, money) in enumerate([(5, 4.99), (10, 9.99), (25, 19.99), (50, 39.99),
                                                        (100, 69.99)], 1)},
        "ratings": {kind: {"position": position} for position, kind in
                    enumerate(["power", "attackWin", "killedUnitsCount", "gatheredResourceCount", "killedNpcCount"], 1)},
        "states": {str(i): named(ru, en, id=str(i))
                   for i, (ru, en) in enumerate([("Северное княжество", "Northern March"),
                                                 ("Южное княжество", "Southern March")], 1)},
        "constants": {
            "usersMapNotesCount": 20,
            "freeAcceleratorTime": 300,
            "dailyAllianceEndTime": 86400,
            "attackBlockCount": 5,
            "clothesSlotsCount": 40,
            "allianceHelpProccesBonus": 100,
            "scoutingMarchesSpeed": 2,
            "resourcesHelpMarchesSpeed": 1,
            "resourcesGatheringSpeed": 0.5,
            "goldGatheringSpeed": 1,
        },
    }


QUEUES = {"1": "buildingsQueue", "2": "unitsQueue", "3": "marchesQueue", "4": "researchesQueue",
          "5": "treatmentQueue", "6": "trapsQueue", "7": "clothesQueue"}

# The fresh guest's town: building id -> level; slot and record ids follow the building id.
GUEST_TOWN = {"1": 2, "2": 1, "3": 1, "4": 1, "5": 2, "6": 1, "7": 1, "8": 1, "9": 1, "10": 1, "11": 1}
# unit id -> count, all ready
GUEST_ARMY = {"1": 50, "3": 20, "9": 10}
# unit id -> count, wounded and waiting in the hospital
GUEST_WOUNDED = {"1": 12, "2": 5, "3": 8}


# The guest's workshop and prison: material stacks, finished clothes and captive kings.
GUEST_MATERIALS = {"1": {"materialId": "1", "materialLevel": 3, "count": 6},
                   "2": {"materialId": "1", "materialLevel": 1, "count": 2},
                   "3": {"materialId": "2", "materialLevel": 2, "count": 4},
                   "4": {"materialId": "3", "materialLevel": 1, "count": 3}}
GUEST_CLOTHES = {"1": {"id": "1", "clothId": "3", "clothLevel": 2, "wear": 0, "slotId": 0, "endTime": 1700000000},
                 "2": {"id": "2", "clothId": "5", "clothLevel": 4, "wear": 0, "slotId": 0, "endTime": 1700000500}}
GUEST_CAPTIVES = {"5001": {"captiveId": "5001", "id": "5001", "name": "Bertrand", "status": 2, "reward": 300,
                           "executionTime": 0, "remainingTime": 0, "heroId": "2", "clothes": {}},
                  # held: his countdown runs ten minutes from the first login, then he is in prison
                  "5002": {"captiveId": "5002", "id": "5002", "name": "Osric", "status": 1, "reward": 0,
                           "executionTime": 600, "remainingTime": 600, "heroId": "3", "clothes": {}}}


def guest_player(data):
    buildings = data["buildings"]
    growth = {key: 0.0 for key in RESOURCES}
    caps = {}
    for building_id, level in GUEST_TOWN.items():
        record = buildings[building_id]["levels"][str(level)]
        for resource_id, amount in record["giveResources"].items():
            growth[resource_id] += amount
            if "maxResourceValue" in record["values"]:
                caps[resource_id] = record["values"]["maxResourceValue"]
    storage = buildings["7"]["levels"][str(GUEST_TOWN["7"])]["values"]["maxSecureResourceValue"]
    resources = {}
    for key in RESOURCES:
        if key == "6":
            resources[key] = {"value": 250, "secureValue": 0}
        else:
            # Silver is protected only by the storage's last level.
            secure = 0 if key == "5" else storage
            resources[key] = {"value": 1500, "maxValue": caps.get(key, CAP_PER_LEVEL), "secureValue": secure}
    units = {str(index): {"userUnitId": str(index), "unitId": unit_id, "count": count, "level": 1, "enable": 0,
                          "ownerId": "0", "endTime": 0, "remainingTime": 0, "treatId": 0, "treatTime": 0,
                          "warId": 0}
             for index, (unit_id, count) in enumerate(GUEST_ARMY.items(), 1)}
    for index, (unit_id, count) in enumerate(GUEST_WOUNDED.items(), 11):
        units[str(index)] = {"userUnitId": str(index), "unitId": unit_id, "count": count, "level": 1, "enable": -2,
                             "ownerId": "0", "endTime": 0, "remainingTime": 0, "treatId": 0, "treatTime": 0, "warId": 0}
    eating = {unit_id: {"count": count} for unit_id, count in GUEST_ARMY.items()
              if data["units"][unit_id]["levels"]["1"]["expendFood"] > 0}
    counters = ["loyalty", "godsHelpPoints", "power", "help", "attackWin", "attackLose", "defenceWin",
                "defenceLose", "warWin", "warLose", "warDefenceWin", "warDefenceLose", "killedUnitsCount"]
    counters += [f"{variable}MyHelp" for variable, _, _, _ in RESOURCES.values()]
    return {
        "login": "Guest",
        "userType": 1,
        "castle": {"X": 1000, "Y": 1000},
        "resources": resources,
        "resourcesGrowth": {key: {"value": round(value, 3)} for key, value in growth.items()},
        "bonuses": {**{key: {"value": 0} for key in BONUSES if key != "shield" and not key.endswith("Growth")},
                    "foodGrowth": {"value": 10}},
        "bonusesInProgress": {},
        "counters": {name: {"count": 120 if name == "power" else 0} for name in counters},
        "queuesRange": {name: 1 for name in QUEUES.values()},
        "hero": {"heroId": "1", "heroLevel": 1, "exp": 0},
        "prison": GUEST_CAPTIVES,
        "executeClothes": {},
        "clothes": GUEST_CLOTHES,
        "clothesMaterials": {stack_id: {"id": stack_id, "userId": "57", **stack}
                             for stack_id, stack in GUEST_MATERIALS.items()},
        "crystals": {},
        "clothesSlotsCount": 10,
        "godsHelp": {"currentGodsHelpLevel": 1, "godsHelpLevel": 0, "godsHelpFlag": False, "startTime": 0,
                     "endTime": 0, "remainingTime": 0, "extendFlag": False},
        "accelerators": {"1": {"count": 2}},
        "bonusesItems": {},
        "resourcesPacks": {"1": {"count": 1}},
        "chests": {},
        "farm": {
            "buildings": {building_id: {"buildingId": building_id, "level": level, "userBuildingId": building_id,
                                        "slotId": building_id, "inBuildFlag": 0, "endBuiltClient": 0}
                          for building_id, level in GUEST_TOWN.items()},
            "units": units,
            "expendFoodUnits": eating,
        },
        "marches": {},
        "researches": {"1": {"typeId": "1", "categoryId": "1", "level": 1, "userTypeId": "1", "remainingTime": 0,
                             "inBuildFlag": 0, "forGoldFlag": 0}},
        "empireQuests": {},
        "dailyAllianceQuests": {},
        "dailyAllianceRemaningTime": 0,
        "alliance": {"inAllianceFlag": False, "allianceWarCount": 0, "userInfo": {}, "process": {}, "shop": {},
                     "myProcessHelp": {}, "war": {}, "invites": {}},
        "dialogs": {},
        "mail": {},
        "reports": {},
        "chat": {},
        "mapNotes": {},
        "ratings": {kind: {"place": 0} for kind in data["ratings"]},
        "temporaryChest": {"endTime": 600, "currentTime": 0},
    }


def login_answer(data):
    # The server puts a fresh session token into verifyHash, and a new guest's credentials into autoConfigData.
    return {"f": "authorization",
            "p": {"globalDataVersion": GAME_DATA_VERSION, "userId": 57, "verifyHash": "", "login": "Guest",
                  "autoConfigData": {}, "data": guest_player(data)}}


def king_profile(data):
    """What the king's profile reads beyond the workshop's records: each slot's picture and the cloth
    category it takes (that of its own cloth), each cloth's picture, the king's level it needs and its
    bonuses by quality level, the kings' pictures and the item that changes the picture."""
    info = data["clothesInfo"]
    for slot_id, slot in info["slots"].items():
        slot.setdefault("image", f"slot{slot_id}")
        slot.setdefault("categoryId", info["clothes"][slot_id]["categoryId"])
    info["slots"]["8"].setdefault("needBuildings", [{"buildingId": "12", "buildingLevel": 5}])
    for cloth_id, cloth in info["clothes"].items():
        number = int(cloth_id)
        cloth.setdefault("image", f"cloth{cloth_id}")
        cloth.setdefault("heroLevel", 1 if number <= 4 else number)
        cloth.setdefault("levels", {str(level): {"bonuses": {key: value * level for key, value in cloth["bonuses"].items()}}
                                    for level in range(1, 7)})
    data["heroesInfo"].setdefault("heroes", {str(i): {"id": str(i), "imageId": str(i), "order": 7 - i} for i in range(1, 7)})
    data["bonusesItems"].setdefault("15", catalog_item("15", 7, "Кисть живописца", "Painter's brush", 70,
                                                       bonusType=14, data={"avatar": 1}))
    # The executioner's item: a captive in the prison can be executed with it.
    data["bonusesItems"].setdefault("16", catalog_item("16", 8, "Топор палача", "Executioner's axe", 50,
                                                       bonusType=11, data={}))
    return data


def main():
    data = king_profile(game_data())
    outputs = {
        GAME_DATA: json.dumps(data, ensure_ascii=False, separators=(",", ":")) + "\n",
        LOGIN_ANSWER: json.dumps(login_answer(data), ensure_ascii=False, indent=2) + "\n",
    }
    check = "--check" in sys.argv[1:]
    stale = [path for path, text in outputs.items()
             if not path.exists() or path.read_text(encoding="utf-8") != text]
    if check:
        for path in stale:
            print(f"out of date: {path.relative_to(ROOT)}", file=sys.stderr)
        return 1 if stale else 0
    for path, text in outputs.items():
        path.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
