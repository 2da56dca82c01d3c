# The emoji keyboard: the emoji lists and the stored recents, the word separators that the recents join,
# the panel with its paged grids, category bar and buttons. Views only: no engine and no controller.

nuvaro_add_library(nuvaro_emoji
  SOURCES
    emojis/NewWordTriggers.cpp
    emojis/NVEmoticonManager.cpp
    emojis/NVEmoticonKeyboardView.cpp
    emojis/NVEmojiCategoryScrollView.cpp
    emojis/NVEmojiCollectionView.cpp
    emojis/NVEmojiCollectionViewCell.cpp
  PUBLIC_DEPS nuvaro_platform_ui
)

nuvaro_add_test(emoji_tests
  SOURCES
    tests/emojis/new_word_triggers_test.cpp
    tests/emojis/nv_emoticon_manager_test.cpp
    tests/emojis/nv_emoji_collection_view_test.cpp
    tests/emojis/nv_emoji_category_scroll_view_test.cpp
    tests/emojis/nv_emoticon_keyboard_view_test.cpp
    tests/emojis/emoji_keyboard_host_test.cpp
  DEPS nuvaro_emoji
  LABELS THREADS
)
