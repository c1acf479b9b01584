raise 'broken file'
