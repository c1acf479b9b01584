$loops = ($loops || 0) + 1
require('script/loop.rb')
