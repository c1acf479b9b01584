# Helpers the screens' handlers share.

def powerup_names
  %w[remove_row remove_col remove_block remove_color recolor reshuffle remove_rb rnd_bombs]
end

def click_sound
  sound_play("click.ogg")
end

def go_scene(scene)
  click_sound
  call_functor("preload_" + scene)
end

def main_menu
  click_sound
  gui_load("data/gui/main.xml")
end

def open_dialog(file)
  click_sound
  gui_load_nc("data/gui/" + file)
end

# A yes-or-no question over the screens now shown; the block runs on yes.
# Either answer first brings back the screens under the question.
def ask(question, &on_yes)
  $on_yes = on_yes
  context_set("question", question)
  gui_push
  gui_load_nc("data/gui/question.xml")
end

def answer(yes)
  click_sound
  on_yes = $on_yes
  $on_yes = nil
  gui_pop
  on_yes.call if yes && on_yes
end

def ask_to_quit
  ask("Quit the game?") { call_functor("exit") }
end

def option_number(name)
  seluser_get_option(name).to_i
end

def publish_player
  name = userlist_selected
  context_set("player_name", name ? "Player: " + name : "No player yet")
  context_set("player_tokens", option_number("tokens").to_s)
end

# The selected player's next level, kept as progress.
def play_next_level
  context_set("custom_play", "")
  go_scene("game")
end

# A level chosen by index: the next level counts as progress, any other is a replay.
def play_level(index)
  if index == option_number("max_level")
    play_next_level
  else
    seluser_set_option("last_level", index.to_s)
    context_set("custom_play", "1")
    go_scene("game")
  end
end

# Profiles.
def add_player
  name = context_get("new_player").strip
  return players_message("Type a name first.") if name.empty?
  user_add(name)
  user_select(name)
  context_set("new_player", "")
  main_menu
end

def delete_player
  name = userlist_selected
  return players_message("Choose a player first.") unless name
  ask("Delete #{name}?") do
    user_delete(name)
    gui_load("data/gui/main.xml")
    gui_load_nc("data/gui/users.xml") if userlist_selected
  end
end

# Leaves the players dialog once someone is playing.
def close_players
  return main_menu if userlist_selected
  players_message(userlist_empty ? "Type a name and press Add." : "Choose who is playing.")
end

def players_message(text)
  sound_play("buzz.ogg")
  context_set("users_message", text)
end

# Options.
def set_sfx_volume(value)
  sfx_set_volume(value)
  config_set("sfx_volume", value.to_s)
end

def set_music_volume(value)
  music_set_volume(value)
  config_set("music_volume", value.to_s)
end

# Saves the mode the window is in: full screen may not be had. When it is
# refused the options show again, their box reading the mode in force.
def set_fullscreen(on)
  shown = video_set_fullscreen(on)
  config_set("fullscreen", shown ? "true" : "false")
  context_set("fs", shown ? "1" : "")
  return unless on && !shown
  gui_load("data/gui/main.xml")
  gui_load_nc("data/gui/options.xml")
end

# Shop.
def shop_refresh
  context_set("shop_tokens", option_number("tokens").to_s)
  powerup_names.each do |name|
    definition = PowerupDefinition.get(name)
    next unless definition
    owned = PowerupSet.include?(name)
    level = owned ? PowerupSet.max_level(name) + 1 : 0
    state = owned ? "level #{level} of #{definition.level_count}" : "not owned"
    context_set("shop_state_" + name, state)
    context_set("shop_owned_" + name, level.to_s)
    price = level < definition.level_count ? "#{definition.level_price(level)} tokens" : "complete"
    context_set("shop_price_" + name, price)
  end
end

def shop_buy(name)
  price = context_get("shop_price_" + name)
  if PowerupSet.buy(name)
    seluser_set_option("powerups", PowerupSet.dump)
    sound_play("coin.ogg")
    context_set("shop_message", "")
  else
    sound_play("buzz.ogg")
    context_set("shop_message", shop_refusal(price))
  end
  shop_refresh
end

def shop_refusal(price)
  return "You have every level of it already." if price == "complete"
  "Not enough tokens: it costs #{price}, you have #{option_number("tokens")}."
end

# Map.
def map_refresh(count)
  reached = option_number("max_level")
  count.times do |index|
    marker = RootWindow.get_child("markers/level#{index}")
    next unless marker
    marker.enabled = index <= reached
    done = RootWindow.get_child("markers/done#{index}")
    done.visible = index < reached if done
  end
  preview_next_level
end

# The level Play starts, shown again whenever the pointer leaves a marker.
def preview_next_level
  preview_level(option_number("max_level"))
end

def preview_level(index)
  preview = RootWindow.get_child("preview_box/preview")
  preview.set("level_id", index.to_s) if preview
  context_set("map_level", "Level #{index + 1}")
end

# Replay screen: steps through the levels reached so far.
def custom_step(delta)
  reached = option_number("max_level")
  index = (context_get("custom_index").to_i + delta).clamp(0, reached)
  context_set("custom_index", index.to_s)
  preview_level(index)
end

# Gallery.
def gallery_step(delta)
  index = (context_get("gallery_image").to_i - 1 + delta) % 4
  context_set("gallery_image", (index + 1).to_s)
  context_set("jigsaw_image", format("data/gfx/backgrounds/walps/%02d_wp_x1280b.jpg", index + 1))
end

# Score table.
def scores_show
  rows = scores_get(0, "scores")
  rows.each_with_index do |row, index|
    name, score, _time = row
    context_set("score_row#{index}", "#{index + 1}.  " + (score.empty? ? "-" : "#{name}  #{score}"))
  end
end

# Play screen: the pause overlay and the board's pause go together.
def game_toggle_pause
  over = %w[won last lost].any? { |id| RootWindow.get_child(id)&.visible? }
  return if over
  $game_paused = !$game_paused
  if $game_paused
    call_functor("game_pause")
    window_show("paused")
  else
    window_hide("paused")
    call_functor("game_resume")
  end
  click_sound
end
